pragma Singleton
import QtQuick

// The three tones of a notice.
QtObject {
    readonly property int error: 0
    readonly property int warning: 1
    readonly property int success: 2
    function name(tone) { return "OnbTone." + ["error", "warning", "success"][tone] }
}
