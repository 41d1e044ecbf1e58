#include "support/qml_harness.h"

#include "support/build_paths.h"
#include "support/posted_events.h"
#include "support/wait_until.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {
std::unique_ptr<QQmlEngine> newEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(test::qmlImportDir());
    return engine;
}
} // namespace

QQmlEngine &QmlHarness::programEngine()
{
    static QQmlEngine *engine = [] {
        // Deleted as the application object ends, which an engine must not outlive.
        qAddPostRoutine([] { delete engine; });
        return newEngine().release();
    }();
    return *engine;
}

QmlHarness::QmlHarness(Engine engine) : m_window(std::make_unique<QQuickWindow>())
{
    if (engine == Engine::Program) {
        m_engine = &programEngine();
    } else {
        m_ownEngine = newEngine();
        m_engine = m_ownEngine.get();
    }
    m_window->resize(1024, 768);
}

QmlHarness::~QmlHarness()
{
    // What listens to the engine for this harness (collectWarnings) stops first: the list it fills
    // may already be gone while the loaded objects are torn down.
    QObject::disconnect(m_engine, nullptr, m_window.get(), nullptr);
    m_rootObject.reset();
    m_pageFont.reset();
    if (!m_ownEngine) {
        // What the loaded objects left for later (deferred deletes, queued calls) runs now, while
        // its window is still there, not in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_engine->collectGarbage();
    }
}

QQuickItem *QmlHarness::load(const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Harness.qml")));
    if (component.isError()) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    QObject *obj = component.createWithInitialProperties(properties);
    if (!obj) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    m_rootObject.reset(obj);
    m_root = qobject_cast<QQuickItem *>(obj);
    if (!m_root) {
        ADD_FAILURE() << "the loaded root is not an Item";
        return nullptr;
    }
    m_root->setParentItem(pageFont());
    m_root->setSize(m_window->size());
    m_window->show();
    // Under a display the window draws, and so places its layouts, only once the window system has
    // shown it; a check or a click before then meets items not laid out yet.
    EXPECT_TRUE(waitUntil([this] { return m_window->isExposed(); }, std::chrono::seconds(30)))
        << "the window was never shown";
    settle();
    return m_root;
}

QQuickItem *QmlHarness::pageFont()
{
    if (m_pageFont)
        return m_pageFont.get();
    // The program's root stack gives every control on a page its font: buttons read as written, not
    // in Material's capitals, at the user's text size. A screen loaded here sits under the same, so its
    // pictures and checks see what the program shows.
    QQmlComponent component(m_engine);
    component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\nimport Zuvo\n"
                                        "Control {\n"
                                        "    width: parent ? parent.width : 0\n"
                                        "    height: parent ? parent.height : 0\n"
                                        "    font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)\n"
                                        "    font.capitalization: Font.MixedCase\n"
                                        "}\n"),
                      QUrl(QStringLiteral("qrc:/test/HarnessPage.qml")));
    m_pageFont.reset(qobject_cast<QQuickItem *>(component.create()));
    if (!m_pageFont) {
        ADD_FAILURE() << component.errorString().toStdString();
        return m_window->contentItem();
    }
    m_pageFont->setParentItem(m_window->contentItem());
    return m_pageFont.get();
}

QObject *QmlHarness::find(const QString &objectName) const
{
    if (!m_rootObject)
        return nullptr;
    if (m_rootObject->objectName() == objectName)
        return m_rootObject.get();
    if (QObject *o = m_rootObject->findChild<QObject *>(objectName))
        return o;
    // Items parented only visually (popups, loaders) are found through the item tree.
    std::function<QObject *(QQuickItem *)> walk = [&](QQuickItem *i) -> QObject * {
        if (i->objectName() == objectName)
            return i;
        for (QQuickItem *c : i->childItems())
            if (QObject *f = walk(c))
                return f;
        return nullptr;
    };
    return walk(m_window->contentItem());
}

QQuickItem *QmlHarness::item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

QList<QQuickItem *> QmlHarness::items(const QString &objectName, QQuickItem *under) const
{
    QList<QQuickItem *> out;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        if (i->objectName() == objectName)
            out << i;
        for (QQuickItem *c : i->childItems())
            walk(c);
    };
    walk(under ? under : m_window->contentItem());
    return out;
}

QStringList QmlHarness::visibleTexts() const
{
    QStringList out;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        if (!i->isVisible() || i->opacity() == 0.0)
            return;
        const QVariant text = i->property("text");
        if (text.isValid() && text.typeId() == QMetaType::QString && !text.toString().isEmpty())
            out << text.toString();
        for (QQuickItem *c : i->childItems())
            walk(c);
    };
    walk(m_window->contentItem());
    return out;
}

namespace {

// What a text drawn in `font` shows; `mnemonic` where the control takes "&x" for a shortcut.
QString drawnAs(QString text, const QFont &font, bool mnemonic)
{
    if (mnemonic)
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    switch (font.capitalization()) {
    case QFont::AllUppercase:
    case QFont::SmallCaps:
        return text.toUpper();
    case QFont::AllLowercase:
        return text.toLower();
    case QFont::Capitalize:
        for (qsizetype i = 0; i < text.size(); ++i)
            if (i == 0 || text[i - 1].isSpace())
                text[i] = text[i].toUpper();
        return text;
    case QFont::MixedCase:
        break;
    }
    return text;
}

} // namespace

QStringList QmlHarness::buttonsNotAsWritten() const
{
    QSet<QObject *> buttons;
    if (m_rootObject)
        for (QObject *o : m_rootObject->findChildren<QObject *>())
            if (o->inherits("QQuickAbstractButton"))
                buttons.insert(o);
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        if (i->inherits("QQuickAbstractButton"))
            buttons.insert(i);
        for (QQuickItem *c : i->childItems())
            walk(c);
    };
    walk(m_window->contentItem());

    QStringList out;
    for (QObject *button : std::as_const(buttons)) {
        const QString name = button->objectName().isEmpty()
                                 ? QString::fromLatin1(button->metaObject()->className())
                                 : button->objectName();
        const auto check = [&](const QString &written, const QFont &font, bool mnemonic) {
            // Where "&x" is a shortcut, "&&" is how an "&" is written.
            const QString meant =
                mnemonic ? QString(written).replace(QStringLiteral("&&"), QStringLiteral("&")) : written;
            const QString drawn = drawnAs(written, font, mnemonic);
            if (drawn != meant)
                out << name + QStringLiteral(": '") + written + QStringLiteral("' drawn as '") + drawn +
                           u'\'';
        };
        auto *content = button->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        // Material's own content draws the button's text in the button's font, with a mnemonic.
        if (content->inherits("QQuickIconLabel")) {
            check(button->property("text").toString(), button->property("font").value<QFont>(), true);
            continue;
        }
        // A content of its own: each text in it, in that text's font; icons are glyph names.
        std::function<void(QQuickItem *)> texts = [&](QQuickItem *i) {
            if (i->inherits("QQuickText")) {
                const QFont font = i->property("font").value<QFont>();
                if (!font.family().contains(QStringLiteral("Material Icons")))
                    check(i->property("text").toString(), font, false);
            }
            for (QQuickItem *c : i->childItems())
                texts(c);
        };
        texts(content);
    }
    out.sort();
    return out;
}

// The argument is unused: no time is waited for, a test that needs an animation's end or a timer's
// waits for what it checks. It stays while callers on other branches still pass one.
void QmlHarness::settle(int)
{
    // What the last action started and needs no time runs to its end: queued calls, deferred
    // deletes, zero-time timers, the local store's replies. A step that waits for a time (a Timer, a
    // debounce, a reply from another process) is for its caller to wait for by what it checks.
    // Each turn takes the window's own events before the deferred deletes, as a timed wait does: a
    // layout learns of a deleted item only at its next polish and must not be resized over it.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SqliteWorker::instance().run([] {}).waitForFinished();
    }
    QCoreApplication::processEvents();
    // Popups and page stacks move on Qt's animation clock: a loaded machine may not have drawn a
    // frame within the turns above. What the test checks next says whether they had to.
    (void)waitUntil([this] { return atRest(); }, std::chrono::seconds(30));
    // One frame drawn after now has polished the items that moved and advanced what animates.
    if (m_window->isExposed()) {
        QSignalSpy frame(m_window.get(), &QQuickWindow::afterAnimating);
        m_window->update();
        (void)frame.wait(30000);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool QmlHarness::atRest() const
{
    bool rest = true;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        if (i->inherits("QQuickStackView") && i->property("busy").toBool())
            rest = false;
        for (QObject *o : i->children())
            if (o->inherits("QQuickPopup") &&
                o->property("visible").toBool() != o->property("opened").toBool())
                rest = false; // in its enter or exit transition
        for (QQuickItem *c : i->childItems())
            walk(c);
    };
    walk(m_window->contentItem());
    return rest;
}

bool QmlHarness::behaviorsAtRest() const
{
    bool rest = true;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        for (QObject *o : i->children()) {
            if (!o->inherits("QQuickBehavior") || !o->property("enabled").toBool())
                continue;
            // An Animator moves its item on the render thread and writes the value back only once
            // that thread has drawn its end, which a hidden item never is (Material's busy
            // indicators fade so): no test reads such a value midway.
            const auto *animation = o->property("animation").value<QObject *>();
            if (animation && animation->inherits("QQuickAnimator"))
                continue;
            // Never written: nothing to animate to.
            const QVariant to = o->property("targetValue");
            const auto target = o->property("targetProperty").value<QQmlProperty>();
            if (to.isValid() && target.isValid() && target.read() != to)
                rest = false;
        }
        for (QQuickItem *c : i->childItems())
            walk(c);
    };
    walk(m_window->contentItem());
    return rest;
}

void QmlHarness::waitForRest()
{
    runPostedEvents();
    EXPECT_TRUE(waitUntil([this] { return atRest(); }, std::chrono::seconds(30)))
        << "a popup or page stack never came to rest";
    // Layouts place their items when the window polishes them, before it draws: a frame begun after
    // now has placed every item that moved, so a click lands where the item shows.
    QSignalSpy frame(m_window.get(), &QQuickWindow::afterAnimating);
    m_window->update();
    EXPECT_TRUE(frame.wait(30000)) << "the window drew no frame";
}

void QmlHarness::activate()
{
    if (m_window->isActive())
        return;
    // Other test programs' windows on the same display ask for the focus too, and a request that
    // crossed one of theirs is dropped: ask again until the window system hands it over.
    const QDeadlineTimer ceiling(std::chrono::seconds(30));
    while (!m_window->isActive() && !ceiling.hasExpired()) {
        m_window->requestActivate();
        (void)waitUntil([this] { return m_window->isActive(); }, std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(m_window->isActive()) << "the window never became active";
}

QImage QmlHarness::grab()
{
    return m_window->grabWindow();
}

} // namespace zuvo::test
