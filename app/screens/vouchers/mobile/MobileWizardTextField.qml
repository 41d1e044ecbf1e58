import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One text field of the wizard bound to a key of its state; a numeric one keeps digits, one point
// and three decimals as it is typed.
MobileWizardField {
    id: root
    property var form
    property string key
    property string hint
    property bool numeric: false
    property int tick: 0
    errorKey: ""
    TextArea {
        id: input
        objectName: "wizardField_" + root.key
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        topPadding: root.lines > 1 ? 10 : 12
        bottomPadding: 0
        leftPadding: 0
        rightPadding: 0
        background: null
        wrapMode: root.lines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
        font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
        color: AppColors.textPrimary
        placeholderText: root.hint
        placeholderTextColor: AppColors.textSecondary
        inputMethodHints: root.numeric ? Qt.ImhFormattedNumbersOnly : (root.lines > 1 ? Qt.ImhMultiLine : Qt.ImhNone)
        text: (root.tick, root.form ? root.form.text(root.key) : "")
        onTextChanged: {
            if (!root.form || text === root.form.text(root.key))
                return
            if (root.numeric) {
                const kept = root.form.numberText(text, 3)
                if (kept !== text) {
                    text = kept
                    cursorPosition = kept.length
                    return
                }
            }
            if (root.lines === 1 && text.indexOf("\n") >= 0) {
                text = text.replace(/\n/g, "")
                return
            }
            root.form.setText(root.key, text)
        }
    }
}
