import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// The root application: the stored theme mode over a blue Material theme, the text scale and the
// sample-data scope on every route, and the splash as the first screen.
Item {
    id: root
    objectName: "myApp"

    Material.theme: {
        switch (ThemeModeNotifier.mode) {
        case ThemeModeNotifier.Light: return Material.Light
        case ThemeModeNotifier.Dark: return Material.Dark
        default: return Material.System
        }
    }
    Material.primary: Material.Blue
    Material.accent: AppColors.current.brand
    Material.background: AppColors.background

    // The tokens follow the theme in force (the system's, in system mode).
    readonly property bool darkInForce: Material.theme === Material.Dark
    onDarkInForceChanged: AppBrightness.syncBrightness(darkInForce)
    Component.onCompleted: {
        AppBrightness.syncBrightness(darkInForce)
        // The shared tooltip closes when the pointer leaves, never on Escape: Escape is the page's.
        ToolTip.toolTip.closePolicy = Popup.CloseOnPressOutsideParent | Popup.CloseOnReleaseOutsideParent
    }

    MyAppState { id: appState }
    readonly property real textScale: appState.textScale(FontScaleNotifier.scale, appState.systemTextScale)

    Behavior on Material.background { ColorAnimation { duration: 200 } }

    Rectangle {
        objectName: "appPage"
        anchors.fill: parent
        color: AppColors.background
    }

    // Every route, each inside the sample-data scope. Later screens take their placeholders' places.
    readonly property var routes: ({
        "splash": splashRoute,
        "login": loginRoute,
        "signup": signupRoute,
        "otpVerification": otpVerificationRoute,
        "forgotPassword": forgotPasswordRoute,
        "resetPassword": resetPasswordRoute,
        "accountSelection": accountSelectionRoute,
        "accountSettings": accountSettingsRoute,
        "shell": shellRoute,
        "onboarding": onboardingRoute,
        "mobileOnboarding": mobileOnboardingRoute,
        "askRouter": askRouterRoute,
        "pendingVouchers": pendingVouchersRoute,
        "mobileAddVoucher": mobileAddVoucherRoute,
        "addVoucher": addVoucherRoute,
        "addVoucherWizard": addVoucherWizardRoute,
        "voucherInbox": voucherInboxRoute,
        "questionBank": questionBankRoute,
        "profitLoss": profitLossRoute,
        "groupDetail": groupDetailRoute,
        "voucherDetail": voucherDetailRoute,
        "ledgerDetail": ledgerDetailRoute,
        "billWiseDetail": billWiseDetailRoute,
        "reportView": reportViewRoute,
        "stockCalculation": stockCalculationRoute,
        "stockSummary": stockSummaryRoute,
        "ledgerList": ledgerListRoute,
        "voucherList": voucherListRoute,
        "billWiseOutstanding": billWiseOutstandingRoute,
        "askZuvo": askZuvoRoute,
        "ravOzeCapability": ravOzeCapabilityRoute,
        "ravOzeAnswer": ravOzeAnswerRoute,
        "metricDetail": metricDetailRoute,
        "metricPdfExport": metricPdfExportRoute,
        "stockItemsExport": stockItemsExportRoute,
        "outstandingDetail": outstandingDetailRoute,
        "groupOutstandingDetail": groupOutstandingDetailRoute,
        "mobileAddVoucherWizard": mobileAddVoucherWizardRoute,
        "insightDecks": insightDecksRoute,
        "onbReport": onbReportRoute
    })
    Component { id: splashRoute; DemoModeScope { screen: Component { SplashScreen {} } } }
    Component {
        id: loginRoute
        DemoModeScope {
            id: loginScope
            property string prefillEmail
            screen: Component { LoginScreen { prefillEmail: loginScope.prefillEmail } }
        }
    }
    Component { id: signupRoute; DemoModeScope { screen: Component { SignupScreen {} } } }
    Component {
        id: otpVerificationRoute
        DemoModeScope {
            id: otpScope
            property string email
            property bool returnToLogin
            screen: Component {
                OtpVerificationScreen { email: otpScope.email; returnToLogin: otpScope.returnToLogin }
            }
        }
    }
    Component {
        id: forgotPasswordRoute
        DemoModeScope {
            id: forgotScope
            property string email
            screen: Component { ForgotPasswordScreen { email: forgotScope.email } }
        }
    }
    Component {
        id: resetPasswordRoute
        DemoModeScope {
            id: resetScope
            property string email
            screen: Component { ResetPasswordScreen { email: resetScope.email } }
        }
    }
    Component {
        id: accountSelectionRoute
        DemoModeScope {
            id: selectionScope
            property var accounts: []
            property string initialError
            property string signInEmail
            property bool closeWhenDone: false
            screen: Component {
                AccountSelectionScreen {
                    accounts: selectionScope.accounts
                    initialError: selectionScope.initialError
                    signInEmail: selectionScope.signInEmail
                    closeWhenDone: selectionScope.closeWhenDone
                }
            }
        }
    }
    Component { id: accountSettingsRoute; DemoModeScope { screen: Component { AccountSettingsScreen {} } } }
    Component {
        id: shellRoute
        DemoModeScope {
            id: shellScope
            property bool isMobile: false
            screen: Component { AppShell { isMobile: shellScope.isMobile } }
        }
    }
    Component {
        id: onboardingRoute
        DemoModeScope {
            id: onboardingScope
            property int initialStep: OnboardingFlowState.Workspace
            screen: Component { OnboardingFlow { initialStep: onboardingScope.initialStep } }
        }
    }
    Component {
        id: mobileOnboardingRoute
        DemoModeScope {
            id: mobileOnboardingScope
            property int initialStep: MobileOnboardingFlowState.Tour
            screen: Component { MobileOnboardingFlow { initialStep: mobileOnboardingScope.initialStep } }
        }
    }
    Component { id: askRouterRoute; DemoModeScope { screen: Component { AskZuvoRouterScreen {} } } }
    Component {
        id: ravOzeCapabilityRoute
        DemoModeScope {
            id: capabilityScope
            property string capabilityId
            property var context: ({})
            property string seedQuestion
            property var routeInfo: ({})
            property bool askOpen: true
            screen: Component {
                RavOzeCapabilityScreen {
                    capabilityId: capabilityScope.capabilityId
                    context: capabilityScope.context
                    seedQuestion: capabilityScope.seedQuestion
                    routeInfo: capabilityScope.routeInfo
                    askOpen: capabilityScope.askOpen
                }
            }
        }
    }
    Component {
        id: ravOzeAnswerRoute
        DemoModeScope {
            id: answerScope
            property string title
            property var decoded
            property var context: ({})
            property string questionId
            property var related
            property string eventId
            screen: Component {
                RavOzeAnswerPage {
                    answerTitle: answerScope.title
                    decoded: answerScope.decoded
                    context: answerScope.context
                    questionId: answerScope.questionId
                    related: answerScope.related
                    eventId: answerScope.eventId
                }
            }
        }
    }
    Component {
        id: askZuvoRoute
        DemoModeScope { screen: Component { AskZuvoScreen {} } }
    }
    Component {
        id: pendingVouchersRoute
        DemoModeScope { screen: Component { MobilePendingVouchersScreen {} } }
    }
    Component {
        id: mobileAddVoucherRoute
        DemoModeScope { screen: Component { MobileAddVoucherScreen {} } }
    }

    Component {
        id: addVoucherRoute
        DemoModeScope { screen: Component { AddVoucherScreen {} } }
    }
    Component {
        id: addVoucherWizardRoute
        DemoModeScope { screen: Component { AddVoucherWizardScreen {} } }
    }
    Component {
        id: voucherInboxRoute
        DemoModeScope { screen: Component { MobileVoucherInboxScreen {} } }
    }
    Component {
        id: questionBankRoute
        DemoModeScope {
            id: bankScope
            // Set by the onboarding's sample step: one question's label over a sample company.
            property string initialQuestion
            property string companyGuid
            property string companyName
            property string fyStartYmd
            property string todayYmd
            property string booksSyncedTillYmd
            screen: Component {
                RavOzeScreen {
                    initialQuestion: bankScope.initialQuestion
                    companyGuid: bankScope.companyGuid
                    companyName: bankScope.companyName
                    fyStartYmd: bankScope.fyStartYmd
                    todayYmd: bankScope.todayYmd
                    booksSyncedTillYmd: bankScope.booksSyncedTillYmd
                }
            }
        }
    }
    Component { id: profitLossRoute; DemoModeScope { screen: Component { ProfitLossScreen {} } } }
    Component {
        id: groupDetailRoute
        DemoModeScope {
            id: groupDetailScope
            property string companyGuid
            property string companyName
            property string groupName
            property string fromDate
            property string toDate
            screen: Component {
                GroupDetailScreen {
                    companyGuid: groupDetailScope.companyGuid
                    companyName: groupDetailScope.companyName
                    groupName: groupDetailScope.groupName
                    fromDate: groupDetailScope.fromDate
                    toDate: groupDetailScope.toDate
                }
            }
        }
    }
    Component {
        id: ledgerDetailRoute
        DemoModeScope {
            id: ledgerDetailScope
            property string companyGuid
            property string companyName
            property string ledgerName
            property string from
            property string to
            screen: Component {
                LedgerDetailScreen {
                    companyGuid: ledgerDetailScope.companyGuid
                    companyName: ledgerDetailScope.companyName
                    ledgerName: ledgerDetailScope.ledgerName
                    from: ledgerDetailScope.from
                    to: ledgerDetailScope.to
                }
            }
        }
    }
    Component {
        id: voucherDetailRoute
        DemoModeScope {
            id: voucherDetailScope
            property string companyGuid
            property string companyName
            property string voucherGuid
            screen: Component {
                VoucherDetailScreen {
                    companyGuid: voucherDetailScope.companyGuid
                    companyName: voucherDetailScope.companyName
                    voucherGuid: voucherDetailScope.voucherGuid
                }
            }
        }
    }
    Component {
        id: reportViewRoute
        DemoModeScope {
            id: reportViewScope
            property string reportType
            screen: Component { ReportViewScreen { reportType: reportViewScope.reportType } }
        }
    }
    Component {
        id: stockCalculationRoute
        DemoModeScope { screen: Component { StockCalculationScreen {} } }
    }
    Component { id: stockSummaryRoute; DemoModeScope { screen: Component { StockSummaryScreen {} } } }
    Component {
        id: ledgerListRoute
        DemoModeScope {
            id: ledgerListScope
            property string mode
            property bool option
            screen: Component { LedgerListScreen { mode: ledgerListScope.mode; option: ledgerListScope.option } }
        }
    }
    Component {
        id: billWiseDetailRoute
        DemoModeScope {
            id: billWiseDetailScope
            property string companyGuid
            property string ledgerName
            property string fromYmd
            property string toYmd
            property date fromDate
            property date toDate
            property string ledgerType
            screen: Component {
                BillWiseDetailScreen {
                    companyGuid: billWiseDetailScope.companyGuid
                    ledgerName: billWiseDetailScope.ledgerName
                    fromYmd: billWiseDetailScope.fromYmd
                    toYmd: billWiseDetailScope.toYmd
                    fromDate: billWiseDetailScope.fromDate
                    toDate: billWiseDetailScope.toDate
                    ledgerType: billWiseDetailScope.ledgerType
                }
            }
        }
    }
    Component {
        id: voucherListRoute
        DemoModeScope {
            id: voucherListScope
            property string kind
            screen: Component { VoucherListScreen { kind: voucherListScope.kind } }
        }
    }
    Component {
        id: billWiseOutstandingRoute
        DemoModeScope {
            id: billWiseOutstandingScope
            property string side
            screen: Component { BillWiseOutstandingScreen { side: billWiseOutstandingScope.side } }
        }
    }

    Component {
        id: metricDetailRoute
        DemoModeScope {
            id: metricDetailScope
            property string metric
            property var from
            property var to
            screen: Component {
                MetricDetailScreen { metric: metricDetailScope.metric; from: metricDetailScope.from; to: metricDetailScope.to }
            }
        }
    }
    Component {
        id: metricPdfExportRoute
        DemoModeScope {
            id: pdfExportScope
            property string metric
            property string companyName
            property string valueText
            property string unitText
            property real revenue
            property real expense
            property real profit
            property date fromDate
            property date toDate
            property var images: []
            screen: Component {
                PdfExportScreen {
                    metric: pdfExportScope.metric; companyName: pdfExportScope.companyName
                    valueText: pdfExportScope.valueText; unitText: pdfExportScope.unitText
                    revenue: pdfExportScope.revenue; expense: pdfExportScope.expense; profit: pdfExportScope.profit
                    fromDate: pdfExportScope.fromDate; toDate: pdfExportScope.toDate; images: pdfExportScope.images
                }
            }
        }
    }
    Component {
        id: stockItemsExportRoute
        DemoModeScope {
            id: stockExportScope
            property string companyName
            property string fileName
            property var items: []
            property date fromDate
            property date toDate
            screen: Component {
                ExcelExportScreen {
                    companyName: stockExportScope.companyName; fileName: stockExportScope.fileName
                    items: stockExportScope.items; fromDate: stockExportScope.fromDate; toDate: stockExportScope.toDate
                }
            }
        }
    }
    Component {
        id: outstandingDetailRoute
        DemoModeScope {
            id: outstandingScope
            property string metric
            property var from
            property var to
            screen: Component {
                OutstandingDetailScreen { metric: outstandingScope.metric; from: outstandingScope.from; to: outstandingScope.to }
            }
        }
    }
    Component {
        id: groupOutstandingDetailRoute
        DemoModeScope {
            id: groupScope
            property string groupName
            property int ledgerCount
            property real amount
            property bool isReceivable: true
            property string fromDate
            property string toDate
            screen: Component {
                GroupOutstandingDetailScreen {
                    groupName: groupScope.groupName; ledgerCount: groupScope.ledgerCount; amount: groupScope.amount
                    isReceivable: groupScope.isReceivable; fromDate: groupScope.fromDate; toDate: groupScope.toDate
                }
            }
        }
    }
    Component {
        id: mobileAddVoucherWizardRoute
        DemoModeScope { screen: Component { MobileAddVoucherWizardScreen {} } }
    }
    Component {
        id: insightDecksRoute
        DemoModeScope {
            id: deckScope
            property string companyGuid
            property string companyName
            property string finishLabel
            screen: Component {
                OnbHomeScreen {
                    companyGuid: deckScope.companyGuid
                    companyName: deckScope.companyName
                    finishLabel: deckScope.finishLabel
                    onBackRequested: AppNavigator.pop()
                    onFinishRequested: AppNavigator.pop()
                }
            }
        }
    }
    Component {
        id: onbReportRoute
        DemoModeScope {
            id: reportScope
            property string title
            property string subtitle
            property string page
            property string companyGuid
            property string side
            screen: Component {
                OnbReportScreen {
                    title: reportScope.title
                    subtitle: reportScope.subtitle
                    page: reportScope.page
                    companyGuid: reportScope.companyGuid
                    side: reportScope.side
                    onBackRequested: AppNavigator.pop()
                }
            }
        }
    }

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
        font.pixelSize: Math.round(14 * root.textScale)
        // Buttons read as written ("Send", "Post to Tally"), not in Material's capitals; every
        // control on a page inherits it.
        font.capitalization: Font.MixedCase
        onDepthChanged: AppNavigator.setDepth(depth)
        Component.onCompleted: {
            stack.push(root.routes["splash"])
            root.shown(["splash"])
        }
    }

    // Escape (or a device's back key) leaves a pushed page, as its back arrow does (a page with a
    // leave() of its own, such as a voucher that asks before its draft is lost, decides); an open
    // popup or dialog takes Escape first and closes itself.
    Shortcut {
        objectName: "backShortcut"
        sequences: ["Escape", StandardKey.Back]
        enabled: stack.depth > 1 && !stack.busy && root.Overlay.overlay !== null
                 && !appState.popupTakesEscape(root.Overlay.overlay, root.Overlay.overlay.children.length)
        onActivated: {
            const page = stack.currentItem ? stack.currentItem.screenItem : null
            if (page && typeof page.leave === "function")
                page.leave()
            else
                AppNavigator.pop()
        }
    }

    // The drill-downs and voucher modals that answers open, above every route.
    UniversalDrilldownLayer {
        anchors.fill: parent
    }

    // The "What was off?" sheets that a thumbs down opens.
    AskReasonSheetHost {
        anchors.fill: parent
    }

    // The route of every stacked screen, lowest first.
    property var stackedRoutes: []
    function shown(routes) {
        stackedRoutes = routes
        AppNavigator.setCurrentRoute(routes[routes.length - 1])
    }

    Connections {
        target: AppNavigator
        function onReplaceRequested(route, properties) {
            stack.replace(null, root.routes[route], properties)
            root.shown([route])
        }
        function onPushRequested(route, properties) {
            stack.push(root.routes[route], properties)
            root.shown(root.stackedRoutes.concat([route]))
        }
        function onReplaceTopRequested(route, properties) {
            stack.replace(root.routes[route], properties)
            root.shown(root.stackedRoutes.slice(0, -1).concat([route]))
        }
        function onPopRequested() {
            if (stack.depth <= 1)
                return
            stack.pop()
            root.shown(root.stackedRoutes.slice(0, -1))
        }
    }
}
