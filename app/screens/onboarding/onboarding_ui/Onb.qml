pragma Singleton
import QtQuick

// The set-up wizard's shared styles: its text style, its colours, the card decoration's measures
// and the notice tones' colours.
QtObject {
    readonly property string family: "Inter"
    readonly property color primary: "#1A6FD8"
    readonly property color primarySoft: "#EAF2FD"
    readonly property color ink: "#0F172A"
    readonly property color body: "#475569"
    readonly property color muted: "#64748B"
    readonly property color faint: "#94A3B8"
    readonly property color stroke: "#E2E8F0"
    readonly property color divider: "#EEF2F6"
    readonly property color page: "#F6F8FB"
    readonly property color amber: "#B26A00"
    readonly property color amberSoft: "#FEF3DC"
    readonly property color amberStroke: "#F5D08A"
    readonly property color green: "#15803D"
    readonly property color greenSoft: "#E7F7EE"
    readonly property color red: "#EF4444"
    readonly property color disabledFill: "#E5E7EB"
    readonly property color disabledText: "#9CA3AF"
    readonly property real cardRadius: 18
    readonly property real bodyLineHeight: 1.45

    // The text style: size, then optional weight and letter spacing.
    function text(size, weight, letterSpacing) {
        return Qt.font({ family: family, pixelSize: size,
                         weight: weight === undefined ? Font.Normal : weight,
                         letterSpacing: letterSpacing === undefined ? 0 : letterSpacing })
    }
    readonly property font title: text(28, Font.Bold)
    readonly property font bodyFont: text(15)

    // The notice tones (OnbTone): text and icon, border, fill, icon name.
    function toneText(tone) { return ["#991B1B", "#92400E", "#15803D"][tone] }
    function toneBorder(tone) { return ["#FCA5A5", "#F5D08A", "#A7E3C0"][tone] }
    function toneFill(tone) { return ["#FEF2F2", "#FEF3DC", "#E7F7EE"][tone] }
    function toneIcon(tone) { return ["error_outline", "warning", "check_circle"][tone] }
}
