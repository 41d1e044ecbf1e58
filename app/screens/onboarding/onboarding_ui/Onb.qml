pragma Singleton
import QtQuick
import Zuvo

// The set-up wizard's shared styles: its text style, its colours, the card decoration's measures
// and the notice tones' colours.
QtObject {
    readonly property string family: "Inter"
    readonly property color primary: AppColors.current.setupPrimary
    readonly property color primarySoft: AppColors.current.setupPrimarySoft
    readonly property color ink: AppColors.current.setupInk
    readonly property color body: AppColors.current.setupBody
    readonly property color muted: AppColors.current.setupMuted
    readonly property color faint: AppColors.current.setupFaint
    readonly property color stroke: AppColors.current.setupBorder
    readonly property color divider: AppColors.current.setupDivider
    readonly property color page: AppColors.current.setupPage
    readonly property color amber: AppColors.current.setupAmber
    readonly property color amberSoft: AppColors.current.setupAmberSoft
    readonly property color amberStroke: AppColors.current.setupAmberBorder
    readonly property color green: AppColors.current.setupPositive
    readonly property color greenSoft: AppColors.current.setupPositiveSoft
    readonly property color red: AppColors.current.setupRed
    readonly property color disabledFill: AppColors.current.setupDisabledFill
    readonly property color disabledText: AppColors.current.setupDisabledText
    readonly property real cardRadius: 18
    readonly property real bodyLineHeight: 1.45

    // The text style: size (grown with the user's text size), then optional weight and letter spacing.
    function text(size, weight, letterSpacing) {
        return Qt.font({ family: family, pixelSize: Math.floor(size * FontScaleNotifier.textScale),
                         weight: weight === undefined ? Font.Normal : weight,
                         letterSpacing: letterSpacing === undefined ? 0 : letterSpacing })
    }
    readonly property font title: text(28, Font.Bold)
    readonly property font bodyFont: text(15)

    // The notice tones (OnbTone): text and icon, border, fill, icon name.
    function toneText(tone) { return [AppColors.current.setupNegativeInk, AppColors.current.setupWarningInk, AppColors.current.setupPositive][tone] }
    function toneBorder(tone) { return [AppColors.current.setupNegativeBorder, AppColors.current.setupAmberBorder, AppColors.current.setupPositiveBorder][tone] }
    function toneFill(tone) { return [AppColors.current.setupNegativeSoft, AppColors.current.setupAmberSoft, AppColors.current.setupPositiveSoft][tone] }
    function toneIcon(tone) { return ["error_outline", "warning", "check_circle"][tone] }
}
