import QtQuick
import QtQuick.Layouts
import Zuvo

// A money card's sentence in place of an answer, with Retry when the read failed.
Item {
    id: root
    objectName: "homeUspMessage"
    property string text
    property bool retryable: false
    signal retry()
    implicitHeight: 132

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 8
        Text {
            objectName: "homeUspMessageText"
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.WordWrap
            lineHeight: 1.4
            font.pixelSize: 13
            color: AppColors.textSecondary
        }
        Item {
            objectName: "homeUspRetry"
            visible: root.retryable
            implicitWidth: retryRow.implicitWidth
            implicitHeight: retryRow.implicitHeight
            Row {
                id: retryRow
                spacing: 4
                MaterialIcon { name: "refresh"; size: 16; color: AppColors.current.brand }
                Text { text: "Retry"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.current.brand }
            }
            MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.retry() }
        }
    }
}
