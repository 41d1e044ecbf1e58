#pragma once
// Loads QML of the Zuvo module into a window for screen tests, finds items by objectName.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace zuvo::test {

class QmlHarness
{
public:
    // Which engine loads the QML. A fresh engine compiles and types every file it loads again: for
    // the whole app that is most of a second per test. The program's engine is made once and kept
    // for every harness that asks for it, so a fixture that loads the app in each test pays for its
    // types once. A harness on it must leave nothing behind on the engine (context properties,
    // connections to the engine that outlive the test, image providers).
    enum class Engine
    {
        Own,
        Program
    };

    explicit QmlHarness(Engine engine = Engine::Own);
    ~QmlHarness();

    QQmlEngine &engine() { return *m_engine; }
    // The program's engine (made on first use, gone with the application object).
    static QQmlEngine &programEngine();

    // Loads `qml` (a document that imports Zuvo) with the given initial properties; fails the test
    // on errors. The root item is placed in a 1024 x 768 window, under the font the program's root
    // stack gives its pages.
    QQuickItem *load(const QByteArray &qml, const QVariantMap &properties = {});
    QQuickItem *root() const { return m_root; }
    // The harness's own window, there from its start to its end: the context of a connection that
    // must end with the harness.
    QQuickWindow *window() const { return m_window.get(); }

    QObject *find(const QString &objectName) const;
    QQuickItem *item(const QString &objectName) const;
    // Every item of that name in the item tree under `under` (the window when null), in tree order:
    // repeated delegates too, which are parented only visually.
    QList<QQuickItem *> items(const QString &objectName, QQuickItem *under = nullptr) const;
    // Texts of every visible item that shows a `text`, in tree order.
    QStringList visibleTexts() const;
    // Every button under the loaded root, popups' and dialogs' too (open or not), whose text is
    // drawn otherwise than written: in Material's capitals, or with a mnemonic eating an "&". One
    // line each: the button's objectName (or type), what is written and what is drawn.
    QStringList buttonsNotAsWritten() const;
    // Waits for the event loop to settle (bindings, animations started), then for every popup and
    // page stack to come to rest.
    void settle(int ms = 50);
    // Whether no popup is half open or half closed and no page stack is in a transition.
    bool atRest() const;
    // Whether every Behavior under the window has brought its property to the value last written,
    // which its animation reaches only at its end.
    bool behaviorsAtRest() const;
    // Runs what was posted, then waits for the window to come to rest and lay out its items.
    void waitForRest();
    QImage grab();
    // Makes the window the active one, as a user's click on it does, and waits until the window
    // system says so: a window takes keys only while it is active, and under a display (xcb) a shown
    // window is not active until then. Another window on the display may take the focus away, so a
    // test that types calls this before each key.
    void activate();

private:
    // The item that stands in for the root stack between the window and the loaded root.
    QQuickItem *pageFont();

    std::unique_ptr<QQmlEngine> m_ownEngine;
    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
    std::unique_ptr<QObject> m_rootObject;
    std::unique_ptr<QQuickItem> m_pageFont;
};

} // namespace zuvo::test
