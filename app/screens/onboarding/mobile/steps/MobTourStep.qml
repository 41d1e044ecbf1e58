import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// The phone's product tour: a swipeable page per feature, each a sample card with its copy;
// Skip, Sign in and the last page's Get started all lead to the sign-in step.
MobStepScaffold {
    id: root
    objectName: "mobTourStep"
    required property MobileOnboardingFlowState flow
    property int pageCount: 5
    readonly property alias stepState: st

    MobTourStepState { id: st; flow: root.flow; pageCount: root.pageCount }

    readonly property color accent: Onb.primary
    readonly property color accentDark: AppColors.current.setupPrimaryDark
    readonly property color accentLight: AppColors.current.setupPrimaryLight
    readonly property color tint: AppColors.current.setupTourTint

    topBar: Component {
        RowLayout {
            implicitHeight: 52
            spacing: 10
            Rectangle {
                width: 32; height: 32; radius: 9
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: root.accentDark }
                    GradientStop { position: 0.5; color: root.accent }
                    GradientStop { position: 1; color: root.accentLight }
                }
                Label { anchors.centerIn: parent; text: "Z"; color: "white"; font: Onb.text(16, Font.Bold) }
            }
            Label { text: "Zuvo"; color: Onb.ink; font: Onb.text(18, Font.Bold) }
            Item { Layout.fillWidth: true }
            OnbLink { objectName: "tourSkip"; label: "Skip"; color: Onb.muted; perform: () => st.skip() }
        }
    }

    customBody: Component {
        SwipeView {
            id: pager
            objectName: "tourPager"
            clip: true
            currentIndex: st.currentIndex
            onCurrentIndexChanged: st.currentIndex = currentIndex
            Connections {
                target: st
                function onChanged() { if (pager.currentIndex !== st.currentIndex) pager.currentIndex = st.currentIndex }
            }
            Repeater {
                model: st.pages
                delegate: Flickable {
                    id: tourPage
                    required property var modelData
                    required property int index
                    objectName: "tourPage_" + index
                    contentWidth: width
                    contentHeight: pageColumn.implicitHeight + 20
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ColumnLayout {
                        id: pageColumn
                        x: 20; y: 20
                        width: tourPage.width - 40
                        spacing: 26
                        Item {
                            objectName: "tourBand"
                            Layout.fillWidth: true
                            implicitHeight: Math.max(st.bandFor(pager.height), cardLoader.implicitHeight)
                            Loader {
                                id: cardLoader
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                                sourceComponent: [syncCard, modulesCard, askCard, cashFlowCard, writeCard, gstCard][tourPage.index]
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Label {
                                objectName: "tourTitle"
                                Layout.fillWidth: true
                                text: tourPage.modelData.title
                                wrapMode: Text.WordWrap
                                lineHeight: 1.18
                                color: Onb.ink
                                font: Onb.text(30, Font.Bold)
                            }
                            Label {
                                Layout.fillWidth: true
                                text: tourPage.modelData.text
                                wrapMode: Text.WordWrap
                                lineHeight: 1.5
                                color: Onb.body
                                font: Onb.text(16.5)
                            }
                        }
                    }
                }
            }
        }
    }

    footer: [
        Row {
            objectName: "tourDots"
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Repeater {
                model: st.pageCount
                delegate: Rectangle {
                    required property int index
                    objectName: "tourDot_" + index
                    width: index === st.currentIndex ? 18 : 6
                    height: 6
                    radius: 3
                    color: index === st.currentIndex ? root.accent : AppColors.current.setupBorderStrong
                    Behavior on width { NumberAnimation { duration: 250 } }
                    Behavior on color { ColorAnimation { duration: 250 } }
                }
            }
        },
        MobButton {
            objectName: "tourCta"
            Layout.topMargin: 4
            label: st.onLastPage ? "Get started" : "Next"
            trailingIcon: "arrow_forward"
            perform: () => { if (st.next()) st.currentIndex = st.currentIndex + 1 }
        },
        MobLinkLine {
            objectName: "tourSignInLine"
            lead: "Already have an account?"
            linkLabel: "Sign in"
            perform: () => st.skip()
        }
    ]

    // ---- the parts the sample cards share

    component Card: Rectangle {
        default property alias items: cardColumn.data
        property real gap: 13
        implicitHeight: cardColumn.implicitHeight + 36
        radius: 24
        color: "white"
        border.color: AppColors.current.setupQueuedFill
        ColumnLayout {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18 }
            spacing: parent.gap
        }
    }
    component CardHead: RowLayout {
        property string title
        property string note
        Layout.fillWidth: true
        Label { Layout.fillWidth: true; text: parent.title; color: Onb.ink; font: Onb.text(13.5, Font.Bold) }
        Label { text: parent.note; color: Onb.muted; font: Onb.text(11.5) }
    }
    component Pill: Rectangle {
        property string text
        property color textColor: Onb.primary
        implicitWidth: pillLabel.implicitWidth + 16
        implicitHeight: pillLabel.implicitHeight + 6
        radius: height / 2
        Label { id: pillLabel; anchors.centerIn: parent; text: parent.text; color: parent.textColor; font: Onb.text(11, Font.Bold) }
    }
    component Bar: Rectangle {
        property real fraction
        property color fill: root.accent
        Layout.fillWidth: true
        implicitHeight: 5
        radius: height / 2
        color: AppColors.current.setupTourTrack
        Rectangle { width: parent.width * parent.fraction; height: parent.height; radius: parent.radius; color: parent.fill }
    }
    component Tile: Rectangle {
        default property alias items: tileRow.data
        Layout.fillWidth: true
        implicitHeight: tileRow.implicitHeight + 20
        radius: 14
        color: root.tint
        RowLayout { id: tileRow; anchors { fill: parent; margins: 10 } spacing: 10 }
    }
    component Figure: Rectangle {
        property string label
        property string value
        property color valueColor: Onb.ink
        Layout.fillWidth: true
        implicitHeight: figureColumn.implicitHeight + 24
        radius: 14
        color: root.tint
        ColumnLayout {
            id: figureColumn
            anchors { fill: parent; margins: 12 }
            spacing: 4
            Label { text: parent.parent.label; color: Onb.muted; font: Onb.text(11.5) }
            Label { text: parent.parent.value; color: parent.parent.valueColor; font: Onb.text(20, Font.Bold) }
        }
    }

    // ---- the sample cards (fixed figures; they read no data)

    Component {
        id: syncCard
        Card {
            CardHead { title: "Companies"; note: "3 connected" }
            Repeater {
                model: [["Test Co Ltd", "1,284 vouchers · 4 min ago", "Synced", AppColors.current.setupPositive, AppColors.current.setupPositiveSoft],
                        ["Kaveri Textiles", "Pulling vouchers…", "42%", AppColors.current.setupPrimary, AppColors.current.setupPrimarySoft],
                        ["Sahyadri Agro", "Waiting for the connector", "Queued", AppColors.current.setupMuted, AppColors.current.setupQueuedFill]]
                delegate: Tile {
                    required property var modelData
                    OnbIconChip { icon: "business"; background: "white"; size: 36; cornerRadius: 10; iconSize: 18 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { Layout.fillWidth: true; text: modelData[0]; color: Onb.ink; font: Onb.text(13.5, Font.DemiBold) }
                        Label { Layout.fillWidth: true; text: modelData[1]; color: Onb.muted; font: Onb.text(11.5) }
                    }
                    Pill { text: modelData[2]; textColor: modelData[3]; color: modelData[4] }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 9
                radius: 4.5
                color: AppColors.current.setupTourTrack
                Rectangle {
                    width: parent.width * 0.485; height: parent.height; radius: parent.radius
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: root.accentDark }
                        GradientStop { position: 1; color: root.accentLight }
                    }
                }
            }
        }
    }
    Component {
        id: modulesCard
        Card {
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Figure { label: "Net sales"; value: "₹ 4.82 Cr"; valueColor: root.accent }
                Figure { label: "Receivables"; value: "₹ 1.96 Cr" }
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 3
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: [["Debtors", "group"], ["Creditors", "local_shipping"], ["Bank", "account_balance"],
                            ["Cash", "account_balance_wallet"], ["Stock", "inventory"], ["Sales", "trending_up"],
                            ["Purchases", "shopping_cart"], ["GST", "receipt_long"], ["Payroll", "how_to_reg"]]
                    delegate: Rectangle {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 66
                        radius: 12
                        color: root.tint
                        ColumnLayout {
                            anchors.centerIn: parent
                            spacing: 6
                            OnbIconChip { Layout.alignment: Qt.AlignHCenter; icon: modelData[1]; size: 26; cornerRadius: 8; iconSize: 15 }
                            Label { Layout.alignment: Qt.AlignHCenter; text: modelData[0]; color: Onb.ink; font: Onb.text(12, Font.DemiBold) }
                        }
                    }
                }
            }
            Label { text: "+ 4 more — loans, fixed assets, expenses, capital"; color: Onb.muted; font: Onb.text(12) }
        }
    }
    Component {
        id: askCard
        Card {
            Rectangle {
                Layout.alignment: Qt.AlignRight
                implicitWidth: 250
                implicitHeight: question.implicitHeight + 20
                radius: 16
                color: root.accent
                Rectangle { anchors { right: parent.right; bottom: parent.bottom } width: 16; height: 16; radius: 4; color: root.accent }
                Label { id: question; anchors { fill: parent; margins: 10; leftMargin: 14 } text: "Top 5 debtors overdue past 90 days"; wrapMode: Text.WordWrap; color: "white"; font: Onb.text(13.5, Font.DemiBold) }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; text: "5 parties · ₹ 62.7 L"; color: Onb.ink; font: Onb.text(13.5, Font.Bold) }
                    Pill {
                        text: "⤓ Export"
                        color: Onb.primarySoft
                    }
                }
                Repeater {
                    model: [["Anand Traders", "₹ 18.4 L", "124 d", 1.0], ["Meera Distributors", "₹ 14.9 L", "107 d", 0.81],
                            ["Lotus Enterprises", "₹ 11.2 L", "98 d", 0.61], ["Hill View Stores", "₹ 9.6 L", "94 d", 0.52]]
                    delegate: Rectangle {
                        required property var modelData
                        Layout.fillWidth: true
                        implicitHeight: rankColumn.implicitHeight + 18
                        radius: 12
                        color: root.tint
                        ColumnLayout {
                            id: rankColumn
                            anchors { fill: parent; margins: 9; leftMargin: 12; rightMargin: 12 }
                            spacing: 6
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Label { Layout.fillWidth: true; text: modelData[0]; color: Onb.ink; font: Onb.text(12.5, Font.DemiBold) }
                                Label { text: modelData[1]; color: Onb.ink; font: Onb.text(12.5, Font.Bold) }
                                Pill { text: modelData[2]; textColor: AppColors.current.setupNegative; color: AppColors.current.setupNegativePill }
                            }
                            Bar { fraction: modelData[3] }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: cashFlowCard
        Card {
            gap: 9
            CardHead { title: "Cash next month"; note: "September 2026" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: likely.implicitHeight + 24
                radius: 14
                color: Onb.primarySoft
                ColumnLayout {
                    id: likely
                    anchors { fill: parent; margins: 12 }
                    spacing: 3
                    Label { text: "Likely in hand on 30 Sep"; color: Onb.body; font: Onb.text(12) }
                    RowLayout {
                        spacing: 8
                        Label { text: "₹ 46.0 L"; color: Onb.ink; font: Onb.text(24, Font.Bold) }
                        Pill { text: "↗ ₹ 24.0 L up"; textColor: AppColors.current.setupPositive; color: AppColors.current.setupPositiveSoft }
                    }
                    Label { text: "From ₹ 22.0 L in hand today"; color: Onb.muted; font: Onb.text(11.5) }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: [["Coming in", AppColors.current.setupPositive, "south_west", "₹ 1.42 Cr", [["Customers", "₹ 1.18 Cr"], ["Advances", "₹ 18.0 L"], ["Other receipts", "₹ 6.0 L"]]],
                            ["Going out", AppColors.current.setupNegative, "north_east", "₹ 1.18 Cr", [["Suppliers", "₹ 76.0 L"], ["Salaries", "₹ 22.0 L"], ["GST & TDS", "₹ 20.0 L"]]]]
                    delegate: Rectangle {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        implicitHeight: side.implicitHeight + 22
                        radius: 14
                        color: root.tint
                        ColumnLayout {
                            id: side
                            anchors { fill: parent; margins: 11 }
                            spacing: 7
                            RowLayout {
                                spacing: 4
                                MaterialIcon { name: modelData[2]; size: 14; color: modelData[1] }
                                Label { Layout.fillWidth: true; text: modelData[0]; color: modelData[1]; font: Onb.text(12, Font.Bold) }
                                MaterialIcon { name: "chevron_right"; size: 14; color: modelData[1] }
                            }
                            Label { text: modelData[3]; color: Onb.ink; font: Onb.text(17, Font.Bold) }
                            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.current.setupBorder }
                            Repeater {
                                model: modelData[4]
                                delegate: RowLayout {
                                    required property var modelData
                                    Layout.fillWidth: true
                                    Label { Layout.fillWidth: true; text: modelData[0]; color: Onb.muted; font: Onb.text(11) }
                                    Label { text: modelData[1]; color: Onb.ink; font: Onb.text(11, Font.DemiBold) }
                                }
                            }
                        }
                    }
                }
            }
            Tile {
                color: "white"
                border.color: AppColors.current.setupBorder
                MaterialIcon { name: "info_outline"; size: 16; color: Onb.muted }
                Label { Layout.fillWidth: true; text: "From bills and dues already in your books."; wrapMode: Text.WordWrap; color: Onb.body; font: Onb.text(12) }
            }
        }
    }
    Component {
        id: writeCard
        Card {
            gap: 9
            CardHead { title: "New voucher"; note: "Sales · 07 Aug" }
            GridLayout {
                Layout.fillWidth: true
                columns: 3
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: ["Sales", "Purchase", "Payment", "Receipt", "Journal", "Contra"]
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 32
                        radius: 10
                        color: index === 0 ? root.accent : root.tint
                        Label { anchors.centerIn: parent; text: modelData; color: index === 0 ? "white" : Onb.body; font: Onb.text(12, Font.DemiBold) }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: party.implicitHeight + 22
                radius: 14
                color: Onb.primarySoft
                ColumnLayout {
                    id: party
                    anchors { fill: parent; margins: 11 }
                    spacing: 3
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: "Sunrise Hardware"; color: Onb.ink; font: Onb.text(13.5, Font.Bold) }
                        Label { text: "₹ 1,23,900"; color: Onb.ink; font: Onb.text(13.5, Font.Bold) }
                    }
                    Label { text: "3 items · CGST 9% + SGST 9%"; color: Onb.muted; font: Onb.text(11.5) }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [["Made on your phone", "11:46", false], ["Picked up by the Zuvo app", "11:47", false],
                            ["Written into Tally Prime", "just now", true]]
                    delegate: Tile {
                        required property var modelData
                        color: modelData[2] ? AppColors.current.setupPositiveSoft : root.tint
                        OnbIconChip { icon: "check"; size: 24; cornerRadius: 7; iconSize: 14; background: modelData[2] ? AppColors.current.setupPositive : AppColors.current.setupBorder; iconColor: modelData[2] ? "white" : Onb.muted }
                        Label { Layout.fillWidth: true; text: modelData[0]; color: modelData[2] ? AppColors.current.setupPositive : Onb.body; font: Onb.text(12.5, modelData[2] ? Font.Bold : Font.Normal) }
                        Label { text: modelData[1]; color: Onb.muted; font: Onb.text(11) }
                    }
                }
            }
            Tile {
                color: Onb.primarySoft
                MaterialIcon { name: "verified"; size: 16; color: root.accent }
                Label { Layout.fillWidth: true; text: "E-way bill and e-invoice, compatible via Tally."; wrapMode: Text.WordWrap; color: AppColors.current.setupInfoInk; font: Onb.text(12) }
            }
        }
    }
    Component {
        id: gstCard
        Card {
            gap: 14
            CardHead { title: "Books vs GST portal"; note: "July 2026 · GSTR-2B" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Figure { label: "Safe to claim · matched in 2B"; value: "₹ 8.4 L"; valueColor: AppColors.current.setupPositive }
                Figure { label: "Stuck · vendor hasn't filed"; value: "₹ 1.4 L"; valueColor: AppColors.current.setupAmber }
            }
            Repeater {
                model: [["Nilgiri Packaging", "33ABCDE1234F1Z5", "₹ 4.9 L", "In 2B"], ["Coastal Chemicals", "27PQRST5678K1Z2", "₹ 3.5 L", "In 2B"],
                        ["Deccan Fasteners", "29LMNOP9012Q1Z8", "₹ 1.4 L", "Missing"]]
                delegate: Tile {
                    required property var modelData
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { Layout.fillWidth: true; text: modelData[0]; color: Onb.ink; font: Onb.text(12.5, Font.DemiBold) }
                        Label { Layout.fillWidth: true; text: modelData[1]; color: Onb.muted; font: Onb.text(11) }
                    }
                    Label { text: modelData[2]; color: Onb.ink; font: Onb.text(12.5, Font.Bold) }
                    Pill { text: modelData[3]; textColor: modelData[3] === "Missing" ? AppColors.current.setupAmber : AppColors.current.setupPositive; color: modelData[3] === "Missing" ? AppColors.current.setupAmberSoft : AppColors.current.setupPositiveSoft }
                }
            }
            Tile {
                color: Onb.primarySoft
                Label { Layout.fillWidth: true; text: "Input credit in your books"; color: AppColors.current.setupInfoInk; font: Onb.text(12.5) }
                Label { text: "₹ 9.8 L"; color: AppColors.current.setupInfoInk; font: Onb.text(12.5, Font.Bold) }
            }
        }
    }
}
