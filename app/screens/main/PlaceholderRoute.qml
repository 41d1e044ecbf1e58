import QtQuick
import Zuvo

// A named route whose screen is not built yet: a titled stand-in that records the route and the
// arguments it was opened with.
DemoModeScope {
    id: root
    property string route
    property string heading
    property var arguments: ({})
    screen: Component {
        PlaceholderScreen {
            heading: root.heading
            backEnabled: true
            Component.onCompleted: AppNavigator.recordPlaceholder(root.route, root.arguments)
        }
    }
}
