pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One answer of a decoded question: inline in the ask panel's thread (embedded) or as a page.
// Runs on arrival; shows the caption, figure, headline, meaning lines, notes and rows.
Item {
    id: root
    objectName: "ravOzeAnswerView"
    property string title
    property var decoded
    property bool embedded: true
    property string eventId
    property var context: ({})
    signal digested(string digest)
    signal retitled(string title)

    implicitHeight: column.implicitHeight

    RavOzeAnswerViewState {
        id: answer
        title: root.title
        decoded: root.decoded
        context: root.context
        onDigested: digest => root.digested(digest)
        onRetitled: title => root.retitled(title)
    }
    // The inputs arrive one by one after loading; run once they are all there.
    Timer { id: kick; interval: 0; onTriggered: answer.run() }
    onDecodedChanged: kick.restart()

    ColumnLayout {
        id: column
        width: root.width
        spacing: 8
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: answer.loading
            running: visible
        }
        Label {
            objectName: "answerError"
            visible: answer.error !== ""
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: answer.error
            color: AppColors.dangerFg
        }
        Label {
            objectName: "answerCaption"
            visible: !answer.loading && answer.caption !== ""
            text: answer.caption
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
        Label {
            objectName: "answerHero"
            visible: !answer.loading && answer.hero !== ""
            text: answer.hero
            color: AppColors.textPrimary
            font.pixelSize: 26
            font.weight: Font.Bold
        }
        Label {
            objectName: "answerHeadline"
            visible: !answer.loading && answer.headline !== ""
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: answer.headline
            color: AppColors.textPrimary
        }
        Repeater {
            model: answer.loading ? [] : answer.meaning
            delegate: Label {
                required property string modelData
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "• " + modelData
                color: AppColors.textPrimary
                font.pixelSize: 13
            }
        }
        // The rows: a plain table, the first dozen when embedded.
        Rectangle {
            visible: !answer.loading && answer.rows.length > 0
            Layout.fillWidth: true
            implicitHeight: table.implicitHeight + 8
            radius: 8
            color: "transparent"
            border.color: AppColors.divider
            Column {
                id: table
                objectName: "answerRows"
                x: 8
                y: 4
                width: parent.width - 16
                Row {
                    Repeater {
                        model: answer.columns
                        delegate: Label {
                            required property string modelData
                            required property int index
                            width: index === 0 ? table.width * 0.4 : table.width * 0.6 / Math.max(1, answer.columns.length - 1)
                            text: modelData
                            elide: Text.ElideRight
                            horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                            topPadding: 4
                            bottomPadding: 4
                        }
                    }
                }
                Repeater {
                    model: root.embedded ? answer.rows.slice(0, 12) : answer.rows
                    delegate: Row {
                        id: tableRow
                        required property var modelData
                        required property int index
                        readonly property var links: answer.links[index] || []
                        Repeater {
                            model: tableRow.modelData
                            delegate: Label {
                                id: cellLabel
                                required property string modelData
                                required property int index
                                // A ledger, stock item or voucher cell opens its drill-down.
                                readonly property bool link: tableRow.links[index] === true
                                objectName: "answerCell_" + tableRow.index + "_" + index
                                width: index === 0 ? table.width * 0.4 : table.width * 0.6 / Math.max(1, answer.columns.length - 1)
                                text: modelData
                                elide: Text.ElideRight
                                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                                font.pixelSize: 13
                                font.underline: link
                                color: link ? AppColors.accent : AppColors.textPrimary
                                topPadding: 3
                                bottomPadding: 3
                                HoverHandler {
                                    enabled: cellLabel.link
                                    cursorShape: Qt.PointingHandCursor
                                }
                                TapHandler {
                                    enabled: cellLabel.link
                                    onTapped: answer.openCell(tableRow.index, cellLabel.index)
                                }
                            }
                        }
                    }
                }
            }
        }
        Repeater {
            model: answer.loading ? [] : answer.notes
            delegate: Label {
                required property string modelData
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: modelData
                color: AppColors.textSecondary
                font.pixelSize: 12
            }
        }
    }
}
