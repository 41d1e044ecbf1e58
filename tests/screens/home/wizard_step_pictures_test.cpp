// Pictures of the wizard's items step and item dialog, taxes step with a charge, ledger lines,
// review and the e-way notice, light and dark. ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots
// runs them under Xvfb).

#include "screens/home/wizard_items_part.h"
#include "screens/home/wizard_lines_part.h"
#include "screens/home/wizard_review_part.h"
#include "screens/home/wizard_taxes_part.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"
#include "wizard_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zuvo::test::wizard {

namespace {

// A draft with the four wizard parts that show it. The host's callbacks capture this object's
// address, so it must stay where it was built; a copy would still read the original's draft.
// Members are initialised in the order declared, which is why the host comes after the data it
// reads and before the parts that take it.
struct PictureWorld
{
    WizardWorld w;
    QSet<QString> flags;
    // The last callback is empty, so the test calls refresh() itself once it has written to the
    // draft.
    WizardStepHost host{[this]() -> WizardDraft & { return w.draft; },
                        [this]() -> const VoucherMasterSet & { return w.masters.rows; },
                        [this] { return flags; }, [] {}};
    WizardItemsPart items{host};
    WizardTaxesPart taxes{host};
    WizardLinesPart lines{host};
    WizardReviewPart review{host};

    explicit PictureWorld(const char *primary) : w(primary) {}
    // Needed after the draft's fields are set directly, and before a part is shown in a picture.
    void refresh()
    {
        items.refresh();
        taxes.refresh();
        lines.refresh();
        review.refresh();
    }
};

// Builds a small QML page around the step type named by the caller. The part is a required
// property, so it has to be supplied when the page is loaded or the page can't be created.
QByteArray page(bool dark, const char *step)
{
    return QByteArray("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                      "Pane { id: page; Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; padding: 24; background: Rectangle { color: \"white\" }\n"
           "required property QtObject part\n" +
           QByteArray(step) + " { objectName: \"step\"; width: page.availableWidth; part: page.part } }";
}

TEST(WizardStepPictures, Steps)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // Without a folder the test is skipped, so an ordinary run writes no files.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
        // Both worlds are built anew for each theme, because the item dialog is filled in along
        // the way and the dark pictures should start from the same state as the light ones.
        PictureWorld sale("Sales");
        sale.w.draft.partyLedger = sale.w.ledger("l-tamarind");
        sale.w.draft.placeOfSupply = QStringLiteral("Gujarat");
        // The lines come to 12.5 × 420 = 5250, 3 × 120 = 360 and 850, so 6460 before the freight
        // of 250 and any tax.
        sale.w.draft.itemLines = {sale.w.line("s-blue", "12.5", "420"), sale.w.line("s-binder", "3", "120"),
                                  sale.w.line("s-service", "1", "850")};
        ChargeLine freight(false);
        freight.ledger = sale.w.ledger("l-freight");
        freight.amountText = QStringLiteral("250");
        sale.w.draft.chargeLines = {freight};
        sale.w.draft.vehicleNo = QStringLiteral("MH12AB1234");
        sale.refresh();
        PictureWorld journal("Journal");
        // Both entries carry 1500, one with a bill name and one against cash, so the picture shows
        // the two kinds of line.
        journal.w.draft.entries[0].ledgerGuid = QStringLiteral("l-tamarind");
        journal.w.draft.entries[0].billName = QStringLiteral("INV-204");
        journal.w.draft.entries[0].amountText = QStringLiteral("1500");
        journal.w.draft.entries[1].ledgerGuid = QStringLiteral("l-cash");
        journal.w.draft.entries[1].amountText = QStringLiteral("1500");
        journal.refresh();

        // The part pointers refer into sale and journal, which outlive every harness created in
        // the loop.
        const struct
        {
            const char *file;
            const char *step;
            QObject *part;
        } shots[] = {{"wizard-items", "WizardItemsStep", &sale.items},
                     {"wizard-taxes", "WizardTaxesStep", &sale.taxes},
                     {"wizard-lines", "WizardLinesStep", &journal.lines},
                     {"wizard-review", "WizardReviewStep", &sale.review}};
        for (const auto &shot : shots) {
            SCOPED_TRACE(shot.file);
            // A new harness for each shot keeps the warnings and the window of one step apart from
            // the next.
            QmlHarness h;
            QStringList warnings;
            collectWarnings(h, warnings);
            ASSERT_NE(h.load(page(dark, shot.step), {{QStringLiteral("part"), QVariant::fromValue(shot.part)}}),
                      nullptr);
            h.settle(300);
            // save() returns false when the file can't be written, so a bad folder fails the test
            // instead of passing without pictures.
            EXPECT_TRUE(h.grab().save(dir + '/' + QLatin1String(shot.file) + suffix));
            // The dialog is opened by a click in the page already loaded and then filled through
            // the part. It happens before the warnings are checked, so those raised by the dialog
            // count too.
            if (QLatin1String(shot.file) == QLatin1String("wizard-items")) {
                clickItem(h, QStringLiteral("addItemRow"));
                sale.items.dialog()->chooseMatch(0);
                sale.items.dialog()->chooseGodown(0);
                sale.items.dialog()->setQtyText(QStringLiteral("2.5"));
                h.settle(300);
                EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/wizard-item-dialog") + suffix));
            }
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        }

        // The notice needs no part; the page opens it by calling ask() as soon as it is complete.
        QmlHarness h;
        QStringList warnings;
        collectWarnings(h, warnings);
        const QByteArray notice = QByteArray("import QtQuick\nimport QtQuick.Controls\nimport "
                                             "QtQuick.Controls.Material\nimport Zuvo\nPane { Material.theme: ") +
                                  (dark ? "Material.Dark" : "Material.Light") +
                                  "\nWizardEwayNotice { id: n }\nComponent.onCompleted: n.ask() }";
        ASSERT_NE(h.load(notice), nullptr);
        h.settle(300);
        EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/wizard-eway-notice") + suffix));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
}

} // namespace

} // namespace zuvo::test::wizard
