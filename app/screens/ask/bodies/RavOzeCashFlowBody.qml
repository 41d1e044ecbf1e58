pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// Where the money came from and went: the equation strip and the tables of the answer's view. Every
// tappable line asks its follow-up through the state; the tables only draw.
Column {
    id: root
    objectName: "cashFlowBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color link: AppColors.of(dark).answerAccent
    readonly property color muted: AppColors.of(dark).answerMutedSlate
    function escaped(s) {
        return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    width: parent ? parent.width : implicitWidth
    spacing: 14

    RavOzeEquationStrip {
        visible: root.model.strip !== undefined
        strip: root.model.strip ?? ({})
        dark: root.dark
        onMoneyTapped: root.screen.bodies.cashFlowFollowUp("strip")
    }
    Repeater {
        model: root.model.tables ?? []
        delegate: RavOzeCfTable {
            required property var modelData
            table: modelData
            dark: root.dark
            onRowTapped: row => root.screen.bodies.cashFlowTap(modelData.index, row)
        }
    }
    RavOzeDottedNote {
        objectName: "transfersNote"
        visible: root.model.transfers !== undefined
        dark: root.dark
        text: root.model.transfers === undefined ? ""
            : "↔  <u><font color=\"" + root.link + "\">" + root.escaped(root.model.transfers.amount)
              + "</font></u>" + root.escaped(root.model.transfers.tail)
        onTapped: root.screen.bodies.cashFlowFollowUp("transfers")
    }
    Column {
        visible: root.model.openLedger !== undefined
        spacing: 4
        Button {
            objectName: "openLedgerButton"
            flat: true
            icon.source: "../../../assets/icons/wallet.svg"
            icon.color: root.link
            text: root.model.openLedger?.label ?? ""
            Material.foreground: root.link
            background: Rectangle {
                implicitHeight: 36
                radius: 8
                color: "transparent"
                border.color: root.link
            }
            onClicked: root.screen.bodies.openLedger(root.model.openLedger.ledger)
        }
        Label {
            text: "← ledger is a button, never the drill"
            font.pixelSize: 11
            color: root.muted
        }
    }
}
