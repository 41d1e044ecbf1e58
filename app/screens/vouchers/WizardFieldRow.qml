import QtQuick

// Controls side by side in equal shares of the width, top-aligned; an empty Item still takes its share.
Row {
    id: root
    spacing: 12
    function relayout() {
        const n = children.length
        if (n === 0)
            return
        const w = (width - spacing * (n - 1)) / n
        for (let i = 0; i < n; ++i)
            children[i].width = w
    }
    onWidthChanged: relayout()
    onChildrenChanged: relayout()
}
