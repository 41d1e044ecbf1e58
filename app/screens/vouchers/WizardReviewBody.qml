pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zuvo

// The wizard's review step: each step's summary with a link back, the totals, the pre-post checks
// (advice only) and the narration.
RowLayout {
    id: root
    objectName: "wizardReviewBody"
    required property WizardReviewPart part
    signal jumpTo(int step)
    spacing: 16

    Rectangle {
        objectName: "summaryCard"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        implicitHeight: summary.implicitHeight + 12
        radius: 12
        border.color: AppColors.current.voucherBorder
        ColumnLayout {
            id: summary
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 6
            spacing: 0
            Repeater {
                model: root.part.summary
                delegate: ColumnLayout {
                    id: summaryRow
                    required property int index
                    required property string title
                    required property string text
                    required property string link
                    required property int step
                    objectName: "summaryRow" + index
                    Layout.fillWidth: true
                    Layout.margins: 10
                    spacing: 4
                    Rectangle {
                        visible: summaryRow.index > 0
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: AppColors.current.voucherBadgeFill
                    }
                    RowLayout {
                        spacing: 8
                        MaterialIcon { name: "check_circle"; size: 16; color: AppColors.current.voucherOk }
                        WizardText { text: summaryRow.title; weight: Font.DemiBold }
                        Item { Layout.fillWidth: true }
                        WizardText {
                            objectName: "summaryLink"
                            text: summaryRow.link
                            color: AppColors.current.voucherLink
                            TapHandler { onTapped: root.jumpTo(summaryRow.step) }
                        }
                    }
                    WizardText {
                        objectName: "summaryText"
                        Layout.fillWidth: true
                        Layout.leftMargin: 24
                        text: summaryRow.text
                        color: AppColors.current.voucherInkSoft
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.preferredWidth: 352
        Layout.maximumWidth: 352
        Layout.alignment: Qt.AlignTop
        spacing: 14
        Rectangle {
            objectName: "totalsCard"
            Layout.fillWidth: true
            implicitHeight: totals.implicitHeight + 28
            radius: 12
            border.color: AppColors.current.voucherBorder
            ColumnLayout {
                id: totals
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 6
                WizardText { text: root.part.totalCaption; size: 11; weight: Font.Bold; color: AppColors.current.voucherMuted }
                WizardText { objectName: "reviewTotal"; text: root.part.totalText; size: 26; weight: Font.Bold; tabular: true }
                Repeater {
                    model: root.part.totals
                    delegate: RowLayout {
                        id: totalRow
                        required property string label
                        required property string value
                        Layout.fillWidth: true
                        WizardText { text: totalRow.label; color: AppColors.current.voucherMuted }
                        Item { Layout.fillWidth: true }
                        WizardText { text: totalRow.value; tabular: true }
                    }
                }
            }
        }
        Rectangle {
            objectName: "checksCard"
            Layout.fillWidth: true
            implicitHeight: checks.implicitHeight + 28
            radius: 12
            border.color: AppColors.current.voucherBorder
            ColumnLayout {
                id: checks
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 8
                WizardText { text: "Pre-post checks"; weight: Font.DemiBold }
                Repeater {
                    model: root.part.checks
                    delegate: RowLayout {
                        id: check
                        required property int index
                        required property string label
                        required property bool ok
                        objectName: "check" + index
                        Layout.fillWidth: true
                        spacing: 8
                        MaterialIcon {
                            Layout.alignment: Qt.AlignTop
                            name: check.ok ? "check_circle" : "warning"
                            size: 16
                            color: check.ok ? AppColors.current.voucherOk : AppColors.current.voucherWarning
                        }
                        WizardText {
                            Layout.fillWidth: true
                            text: check.label
                            wrapMode: Text.WordWrap
                            color: check.ok ? AppColors.current.voucherInk : AppColors.current.voucherWarning
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "narrationCard"
            Layout.fillWidth: true
            implicitHeight: narrationColumn.implicitHeight + 28
            radius: 12
            border.color: AppColors.current.voucherBorder
            ColumnLayout {
                id: narrationColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 8
                WizardText { text: "Narration"; weight: Font.DemiBold }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 74
                    radius: 8
                    color: "white"
                    border.color: AppColors.current.voucherFieldBorder
                    TextArea {
                        objectName: "narrationField"
                        anchors.fill: parent
                        placeholderText: "Being goods sold vide invoice…"
                        placeholderTextColor: AppColors.current.voucherFaint
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 13
                        color: AppColors.current.voucherInk
                        background: Item {}
                        text: root.part.narration
                        onTextChanged: if (text !== root.part.narration) root.part.narration = text
                    }
                }
            }
        }
    }
}
