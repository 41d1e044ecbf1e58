pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The deck's Outflow page: the four weeks' outflow in one figure, by category and by week, each
// opening on its named payments; the owner's own figure for an askable payment lives here only.
Item {
    id: root
    objectName: "onbOutflowPage"
    property OnbOutflowSwipe pageData
    readonly property alias outflowState: rs

    OnbOutflowSwipeState { id: rs; swipe: root.pageData }

    function tone(rank) { return OnbStyle.shade(OnbStyle.Expense, rank, 3) }

    component Hairline: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }
    // Half a turn while open.
    component Chevron: MaterialIcon {
        property bool open
        name: "expand_more"
        size: 18
        color: OnbStyle.muted
        rotation: open ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: OnbStyle.durationFor(160); easing.type: Easing.OutCubic } }
    }
    // A panel that opens and closes by its height.
    component Opening: ColumnLayout {
        id: opening
        property bool open
        visible: open || heightMove.running
        clip: true
        Layout.preferredHeight: open ? implicitHeight : 0
        Behavior on Layout.preferredHeight { NumberAnimation { id: heightMove; duration: OnbStyle.durationFor(160); easing.type: Easing.OutCubic } }
    }
    component Reveal: RowLayout {
        id: reveal
        property var info: ({})
        Layout.fillWidth: true
        visible: info.drawn === true
        OnbTextAction { objectName: "runwayMore"; visible: (reveal.info.loadText || "") !== ""; text: reveal.info.loadText || ""; onTapped: rs.loadMore(reveal.info.key, reveal.info.total) }
        Item { Layout.fillWidth: true }
        OnbTextAction { objectName: "runwayLess"; visible: reveal.info.showLess === true; text: "Show less"; onTapped: rs.showLess(reveal.info.key) }
    }
    component ItemRow: RowLayout {
        id: itemRow
        property var row: ({})
        property bool withBasis: true
        Layout.fillWidth: true
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            OnbLedgerName { Layout.fillWidth: true; name: itemRow.row.name || "" }
            OnbLabel { Layout.fillWidth: true; styleName: itemRow.withBasis ? "caption" : "detail"; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight; text: OnbStyle.unbroken(itemRow.withBasis ? (itemRow.row.basis || "") : (itemRow.row.day || "")) }
        }
        ColumnLayout {
            Layout.preferredWidth: 86
            spacing: 0
            OnbLabel { objectName: "runwayItemAmount"; Layout.alignment: Qt.AlignRight; styleName: "metric"; text: itemRow.row.amount || "" }
            OnbTextAction {
                objectName: "runwayAsk"
                Layout.alignment: Qt.AlignRight
                visible: itemRow.row.action !== undefined
                text: itemRow.row.action || ""
                onTapped: root.ask(itemRow.row.key)
            }
        }
    }

    function ask(key) {
        const info = rs.askFor(key)
        dialog.itemKey = key
        dialog.title = info.title
        field.text = info.prefill
        field.placeholderText = info.hint
        dialog.open()
        field.forceActiveFocus()
    }

    Dialog {
        id: dialog
        objectName: "runwayFigureDialog"
        property string itemKey
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(root.width - 32, 360)
        ColumnLayout {
            width: parent.width
            TextField {
                id: field
                objectName: "runwayFigureField"
                Layout.fillWidth: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            OnbLabel { objectName: "runwayFigureHint"; Layout.fillWidth: true; styleName: "caption"; text: field.placeholderText }
        }
        footer: DialogButtonBox {
            Button { text: "Cancel"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button { objectName: "runwayUseThis"; text: "Use this"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
        onAccepted: rs.useFigure(itemKey, field.text)
    }

    BusyIndicator { anchors.centerIn: parent; running: rs.phase === "loading"; visible: running }

    Flickable {
        id: scroll
        objectName: "onb-runway-scroll"
        anchors.fill: parent
        visible: rs.phase !== "loading"
        contentHeight: column.implicitHeight + 36
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: column
            width: scroll.width
            spacing: 12

            OnbCard {
                objectName: "runwayOff"
                visible: rs.phase === "off" || rs.phase === "failed" || rs.phase === "empty"
                Layout.fillWidth: true
                Layout.topMargin: 8
                OnbKicker { text: "What leaves next" }
                OnbEmpty {
                    Layout.fillWidth: true
                    text: rs.phase === "failed" ? "This answer could not be read just now."
                          : rs.phase === "empty" ? OnbStyle.unbroken(rs.emptyText)
                          : "This answer is not switched on in your app yet. It is left blank rather than filled with a guess."
                }
                OnbTextAction { objectName: "runwayRetry"; visible: rs.phase === "failed"; text: "Try again"; onTapped: rs.retry() }
            }

            OnbCard {
                id: totalCard
                objectName: "runwayTotal"
                readonly property var info: rs.totalCard
                visible: rs.phase === "data"
                Layout.fillWidth: true
                Layout.topMargin: 8
                OnbLabel { Layout.fillWidth: true; styleName: "title"; wrapMode: Text.Wrap; text: "Your Estimated Cash outflow in next 4 weeks" }
                OnbCompactHero { objectName: "runwayHero"; Layout.fillWidth: true; text_: totalCard.info.hero || "" }
                OnbBasisLine { Layout.fillWidth: true; text: OnbStyle.unbroken(totalCard.info.basis || "") }
                Hairline {}
                RowLayout {
                    objectName: "onb-runway-date-rules"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 44
                    Accessible.role: Accessible.Button
                    Accessible.name: "What determines each date"
                    Accessible.description: totalCard.info.rulesHint || ""
                    OnbLabel { Layout.fillWidth: true; styleName: "labelStrong"; text: "What determines each date" }
                    Chevron { open: totalCard.info.rulesOpen === true }
                    TapHandler { onTapped: rs.toggleRules() }
                }
                Opening {
                    objectName: "onb-runway-date-rules-panel"
                    open: totalCard.info.rulesOpen === true
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    spacing: 8
                    Repeater {
                        model: ["Booked bills keep their booked date.", "Instalments and statutory dues follow the books or legal calendar.",
                            "Supplier lines use that party’s settled payment habit.", "Estimated dates use your payment pattern, not a booked due date."]
                        delegate: RowLayout {
                            required property string modelData
                            Layout.fillWidth: true
                            Rectangle { implicitWidth: 6; implicitHeight: 6; radius: 3; color: AppColors.current.negativeBright }
                            OnbLabel { Layout.fillWidth: true; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(parent.modelData) }
                        }
                    }
                }
            }

            OnbCard {
                id: split
                objectName: "runwaySplit"
                readonly property var info: rs.splitCard
                visible: rs.phase === "data"
                Layout.fillWidth: true
                RowLayout {
                    Layout.fillWidth: true
                    OnbLabel { Layout.fillWidth: true; styleName: "title"; wrapMode: Text.Wrap; text: "Expected payments by category" }
                    OnbLabel { Layout.alignment: Qt.AlignBottom; styleName: "caption"; text: split.info.sources || "" }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: 3
                    Repeater {
                        model: split.info.rows || []
                        delegate: Rectangle {
                            required property var modelData
                            visible: modelData.flex > 0
                            Layout.fillWidth: true
                            Layout.preferredWidth: modelData.flex
                            implicitHeight: 10
                            radius: 4
                            color: root.tone(modelData.rank)
                        }
                    }
                }
                Repeater {
                    model: split.info.rows || []
                    delegate: ColumnLayout {
                        id: clsRow
                        required property var modelData
                        required property int index
                        readonly property var r: modelData
                        objectName: "onb-runway-category-" + ["locked", "people", "vendors"][r.rank]
                        Layout.fillWidth: true
                        Hairline { visible: clsRow.index > 0 }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.minimumHeight: 56
                            Accessible.role: Accessible.Button
                            Accessible.name: clsRow.r.accessibleName || ""
                            Accessible.description: clsRow.r.accessibleHint || ""
                            Rectangle { implicitWidth: 9; implicitHeight: 9; radius: 2; color: root.tone(clsRow.r.rank) }
                            OnbLabel { Layout.fillWidth: true; styleName: "rowName"; wrapMode: Text.Wrap; maximumLineCount: 2; text: OnbStyle.unbroken(clsRow.r.label) }
                            ColumnLayout {
                                Layout.preferredWidth: 70
                                spacing: 0
                                OnbLabel { Layout.alignment: Qt.AlignRight; styleName: "metric"; text: clsRow.r.amount }
                                OnbLabel { Layout.alignment: Qt.AlignRight; styleName: "caption"; text: clsRow.r.percent }
                            }
                            Chevron { open: clsRow.r.open }
                            TapHandler { onTapped: rs.toggleClass(clsRow.r.rank) }
                        }
                        Opening {
                            readonly property var d: clsRow.r.detail || ({})
                            id: clsDetail
                            open: clsRow.r.open === true
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            spacing: 8
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: cap.implicitHeight + 24
                                radius: 12
                                color: OnbStyle.fill
                                OnbLabel { id: cap; anchors.fill: parent; anchors.margins: 12; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(clsDetail.d.caption || "") }
                            }
                            OnbLabel { Layout.fillWidth: true; visible: text !== ""; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(clsDetail.d.noItem || "") }
                            Repeater {
                                model: clsDetail.d.rows || []
                                delegate: ItemRow { required property var modelData; row: modelData }
                            }
                            Reveal { info: clsDetail.d.reveal || ({}) }
                            OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(clsDetail.d.unnamed || "") }
                        }
                    }
                }
            }

            OnbCard {
                id: weeks
                objectName: "runwayWeeks"
                readonly property var info: rs.weekCard
                visible: rs.phase === "data"
                Layout.fillWidth: true
                OnbLabel { styleName: "title"; text: "Expected payments by week" }
                Repeater {
                    model: weeks.info.rows || []
                    delegate: ColumnLayout {
                        id: weekRow
                        required property var modelData
                        required property int index
                        readonly property var r: modelData
                        objectName: "onb-runway-week-" + r.week
                        Layout.fillWidth: true
                        Hairline { visible: weekRow.index > 0 }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.minimumHeight: 48
                            Accessible.role: Accessible.Button
                            Accessible.name: weekRow.r.accessibleName || ""
                            Accessible.description: weekRow.r.accessibleHint || ""
                            OnbLabel { Layout.preferredWidth: 72; styleName: "detail"; text: weekRow.r.span }
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: 8
                                radius: 4
                                color: OnbStyle.dangerTrack
                                Rectangle { width: parent.width * weekRow.r.fill; height: parent.height; radius: 4; color: AppColors.current.negativeBright }
                            }
                            OnbLabel { Layout.preferredWidth: 70; horizontalAlignment: Text.AlignRight; styleName: "metric"; text: weekRow.r.amount }
                            Chevron { open: weekRow.r.open }
                            TapHandler { onTapped: rs.toggleWeek(weekRow.r.week) }
                        }
                        Opening {
                            open: weekRow.r.open === true
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            spacing: 4
                            OnbLabel { Layout.fillWidth: true; visible: text !== ""; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(weekRow.r.nothing || "") }
                            Repeater {
                                model: weekRow.r.groups || []
                                delegate: ColumnLayout {
                                    id: grp
                                    required property var modelData
                                    Layout.fillWidth: true
                                    spacing: 4
                                    RowLayout {
                                        Layout.fillWidth: true
                                        Layout.topMargin: 8
                                        Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 2; color: root.tone(grp.modelData.rank) }
                                        OnbLabel { Layout.fillWidth: true; styleName: "labelStrong"; wrapMode: Text.Wrap; maximumLineCount: 2; text: OnbStyle.unbroken(grp.modelData.label) }
                                        OnbLabel { styleName: "metric"; text: grp.modelData.amount }
                                    }
                                    Repeater {
                                        model: grp.modelData.rows
                                        delegate: ItemRow { required property var modelData; Layout.leftMargin: 16; row: modelData; withBasis: false }
                                    }
                                    RowLayout {
                                        visible: grp.modelData.other !== undefined
                                        Layout.fillWidth: true
                                        Layout.leftMargin: 16
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 0
                                            OnbLabel { Layout.fillWidth: true; styleName: "labelStrong"; wrapMode: Text.Wrap; text: "Your other suppliers, and purchases not yet raised" }
                                            OnbLabel { Layout.fillWidth: true; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(grp.modelData.other ? grp.modelData.other.caption : "") }
                                        }
                                        OnbLabel { styleName: "caption"; text: grp.modelData.other ? grp.modelData.other.amount : "" }
                                    }
                                    Reveal { Layout.leftMargin: 16; info: grp.modelData.reveal }
                                }
                            }
                        }
                    }
                }
                Hairline { Layout.topMargin: 10 }
                OnbBasisLine { Layout.fillWidth: true; Layout.topMargin: 4; text: OnbStyle.unbroken(weeks.info.biggest || "") }
            }
        }
    }
}
