import QtQuick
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
    Material.accent: "#1A6FD8"
    Material.background: AppColors.background

    // The tokens follow the theme in force (the system's, in system mode).
    readonly property bool darkInForce: Material.theme === Material.Dark
    onDarkInForceChanged: AppBrightness.syncBrightness(darkInForce)
    Component.onCompleted: AppBrightness.syncBrightness(darkInForce)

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
        "accountSelection": accountSelectionRoute,
        "shell": shellRoute,
        "onboarding": onboardingRoute,
        "mobileOnboarding": mobileOnboardingRoute,
        "askRouter": askRouterRoute,
        "addVoucher": addVoucherRoute,
        "addVoucherWizard": addVoucherWizardRoute,
        "voucherInbox": voucherInboxRoute,
        "questionBank": questionBankRoute,
        "otpVerification": otpVerificationRoute,
        "profitLoss": profitLossRoute,
        "reportView": reportViewRoute,
        "stockCalculation": stockCalculationRoute,
        "stockSummary": stockSummaryRoute,
        "ledgerList": ledgerListRoute,
        "voucherList": voucherListRoute,
        "billWiseOutstanding": billWiseOutstandingRoute
    })
    Component { id: splashRoute; DemoModeScope { screen: Component { SplashScreen {} } } }
    Component { id: loginRoute; DemoModeScope { screen: Component { SignInPlaceholder {} } } }
    Component {
        id: accountSelectionRoute
        DemoModeScope {
            id: pickerScope
            property string message
            property var memberships: []
            screen: Component {
                WorkspacePicker { message: pickerScope.message; memberships: pickerScope.memberships }
            }
        }
    }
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
        DemoModeScope { screen: Component { PlaceholderScreen { heading: "Connect Tally" } } }
    }
    Component {
        id: mobileOnboardingRoute
        DemoModeScope { screen: Component { PlaceholderScreen { heading: "Welcome to Zuvo" } } }
    }
    Component {
        id: askRouterRoute
        DemoModeScope {
            screen: Component { PlaceholderScreen { heading: "Ask Zuvo"; backEnabled: true } }
        }
    }

    Component { id: addVoucherRoute; PlaceholderRoute { route: "addVoucher"; heading: "Add Voucher" } }
    Component {
        id: addVoucherWizardRoute
        PlaceholderRoute { route: "addVoucherWizard"; heading: "Add Voucher New" }
    }
    Component { id: voucherInboxRoute; PlaceholderRoute { route: "voucherInbox"; heading: "Pending Vouchers" } }
    Component { id: questionBankRoute; PlaceholderRoute { route: "questionBank"; heading: "Question Bank" } }
    Component {
        id: otpVerificationRoute
        PlaceholderRoute {
            property string email
            property bool afterSignUp
            route: "otpVerification"; heading: "Verify email"
            arguments: ({ email: email, afterSignUp: afterSignUp })
        }
    }
    Component { id: profitLossRoute; PlaceholderRoute { route: "profitLoss"; heading: "Profit & Loss A/c" } }
    Component {
        id: reportViewRoute
        PlaceholderRoute {
            property string reportType
            route: "reportView"; heading: reportType === "trialBalance" ? "Trial Balance" : "Balance Sheet"
            arguments: ({ reportType: reportType })
        }
    }
    Component {
        id: stockCalculationRoute
        PlaceholderRoute { route: "stockCalculation"; heading: "Stock Calculation" }
    }
    Component { id: stockSummaryRoute; PlaceholderRoute { route: "stockSummary"; heading: "Stock Summary" } }
    Component {
        id: ledgerListRoute
        PlaceholderRoute {
            property string mode
            property bool option
            route: "ledgerList"; heading: "Ledgers"
            arguments: ({ mode: mode, option: option })
        }
    }
    Component {
        id: voucherListRoute
        PlaceholderRoute {
            property string kind
            route: "voucherList"; heading: kind + " Vouchers"
            arguments: ({ kind: kind })
        }
    }
    Component {
        id: billWiseOutstandingRoute
        PlaceholderRoute {
            property string side
            route: "billWiseOutstanding"; heading: "Bill-Wise " + side
            arguments: ({ side: side })
        }
    }

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
        font.pixelSize: Math.round(14 * root.textScale)
        Component.onCompleted: {
            stack.push(root.routes["splash"])
            AppNavigator.setCurrentRoute("splash")
        }
    }

    Connections {
        target: AppNavigator
        function onReplaceRequested(route, properties) {
            stack.replace(null, root.routes[route], properties)
            AppNavigator.setCurrentRoute(route)
        }
        function onPushRequested(route, properties) {
            stack.push(root.routes[route], properties)
            AppNavigator.setCurrentRoute(route)
        }
        function onPopRequested() {
            if (stack.depth > 1)
                stack.pop()
        }
    }
}
