#include "screens/onboarding/mobile/steps/mob_tour_step_state.h"

#include <QVariantMap>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

struct TourPage
{
    const char *title;
    const char *text;
};

constexpr std::array<TourPage, 6> kTourPages{{
    {"All your books\nin one place.",
     "Your Tally data comes across on its own. The Zuvo app on your office computer sends it to your phone."},
    {"All the info you need,\nneatly organised.",
     "Debtors, cash, stock, GST, payroll and more. Everything to do with your accounts, synced and neatly "
     "organised."},
    {"Just ask.",
     "Ask in your own words and Zuvo answers from your books. Or use 250+ ready questions made for "
     "your line of business."},
    {"Predictive\ncash flow.",
     "What's coming in, what's going out, and what's likely left by month end — from bills already in your "
     "books."},
    {"Write straight\nto Tally.",
     "Sales, purchase, payment or receipt — raise it here and the app on your computer puts it into Tally."},
    {"Your books against\nthe GST portal.",
     "Vendor by vendor, Zuvo matches your purchases with the portal — what is safe to claim and who has not "
     "filed."},
}};

// The page's top margin, the gap above the copy, and the copy of two title lines (30 at 1.18),
// the gap of 10 and three text lines (16.5 at 1.5).
constexpr double kTopMargin = 20;
constexpr double kCopyGap = 26;
constexpr double kCopyHeight = 2 * 30 * 1.18 + 10 + 3 * 16.5 * 1.5;
constexpr double kMaxBand = 410;

} // namespace

MobTourStepState::MobTourStepState(QObject *parent) : QObject(parent) {}

void MobTourStepState::setPageCount(int count)
{
    count = std::clamp<int>(count, 1, int(kTourPages.size()));
    if (m_pageCount == count)
        return;
    m_pageCount = count;
    m_currentIndex = std::min(m_currentIndex, m_pageCount - 1);
    emit changed();
}

void MobTourStepState::setCurrentIndex(int index)
{
    index = std::clamp(index, 0, m_pageCount - 1);
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    emit changed();
}

QVariantList MobTourStepState::pages() const
{
    QVariantList rows;
    for (int i = 0; i < m_pageCount; ++i)
        rows.append(QVariantMap{{u"title"_s, QString::fromUtf8(kTourPages.at(size_t(i)).title)},
                                {u"text"_s, QString::fromUtf8(kTourPages.at(size_t(i)).text)}});
    return rows;
}

double MobTourStepState::bandFor(double pagerHeight)
{
    return std::clamp(pagerHeight - kTopMargin - kCopyGap - kCopyHeight, 0.0, kMaxBand);
}

bool MobTourStepState::next()
{
    if (!onLastPage())
        return true;
    skip();
    return false;
}

void MobTourStepState::skip()
{
    if (m_flow)
        m_flow->goTo(MobStep::signIn);
}

} // namespace zuvo
