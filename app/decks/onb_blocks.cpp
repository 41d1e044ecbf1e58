/*
 * Hands QML the building blocks' rules through one stateless singleton: each call forwards to a
 * plain C++ helper, and structured results are repacked as variant maps and lists that QML can
 * read by key.
 */
#include "decks/onb_blocks.h"

#include "decks/onb_widgets.h"

#include <QQmlEngine>

namespace zuvo {

OnbBlocks *OnbBlocks::create(QQmlEngine *, QJSEngine *)
{
    static OnbBlocks *blocks = new OnbBlocks; // process-wide and stateless
    // Without this the QML engine would own the object and delete it on shutdown, leaving the
    // static pointer dangling for any later engine.
    QQmlEngine::setObjectOwnership(blocks, QQmlEngine::CppOwnership);
    return blocks;
}

QString OnbBlocks::displayCase(const QString &name)
{
    return OnbLedgerName::displayCase(name);
}

bool OnbBlocks::rowCountWorthShowing(int totalRows)
{
    return OnbRowCountMenu::worthShowing(totalRows);
}

QString OnbBlocks::rowCountButton(int totalRows, int shownRows)
{
    return OnbRowCountMenu::buttonText(totalRows, shownRows);
}

QVariantList OnbBlocks::rowCountEntries(int totalRows, int shownRows)
{
    QVariantList out;
    // The keys written here are the contract with the QML side, so renaming one breaks its readers
    // without a compile error.
    for (const OnbRowCountEntry &e : OnbRowCountMenu::entries(totalRows, shownRows))
        out.append(QVariantMap{{QStringLiteral("value"), e.value},
                               {QStringLiteral("label"), e.label},
                               {QStringLiteral("current"), e.current}});
    return out;
}

QVariantMap OnbBlocks::deltaLook(const QVariant &changePct, int family)
{
    // Null and undefined both mean that no change is known, which stays distinct from 0, a real
    // change of nothing.
    const std::optional<double> change = changePct.isValid() && !changePct.isNull()
                                             ? std::optional<double>(changePct.toDouble())
                                             : std::nullopt;
    // 1 is expense and 2 is neutral; any other number, 0 included, falls to income.
    const OnbFamily f = family == 1   ? OnbFamily::expense
                        : family == 2 ? OnbFamily::neutral
                                      : OnbFamily::income;
    const OnbDeltaChipLook look = OnbDeltaChip::look(change, f);
    return {{QStringLiteral("visible"), look.visible},
            {QStringLiteral("tone"), look.tone},
            {QStringLiteral("arrowUp"), look.arrowUp},
            {QStringLiteral("text"), look.text}};
}

double OnbBlocks::heroSize(double screenWidth)
{
    return OnbHeroFigure::fontSizeFor(screenWidth);
}

} // namespace zuvo
