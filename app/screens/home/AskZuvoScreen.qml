import QtQuick
import Zuvo

// The free-form assistant's page; a titled stand-in until its chat arrives.
PlaceholderScreen {
    objectName: "askZuvoScreen"
    heading: "Ask Zuvo"
    detail: ""
    backEnabled: true
}
