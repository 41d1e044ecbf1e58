#pragma once
// The state every deck page shares: it takes its page description (the first one starts the first
// read) and runs one read per reload, of which the newest started is the one that counts; while a
// read is out and after it failed it shows the last figures, or nothing for a page whose reload
// starts afresh. A page holds one and says only what it reads and how it shapes it:
//   read(first)        the task of one read (the first may come from the warm-up's cache);
//   shape(read)        what of the read it shows (none: the page is off);
// and, where it has them,
//   clearView()        what a reload forgets of the view (open rows, the selection);
//   beforeFirstRead()  what the first description sets up (the default period);
//   tookRead()         what follows a read that counts (a second, fuller read);
//   readFailed(error)  what a failed read that counts leaves behind (a log line).
// The page declares its OnbDeckPage a friend, so these stay private; its signals swipeChanged and
// changed are emitted from here.

#include "decks/onb_latest_read.h"
#include "decks/onb_swipe_take.h"
#include "utils/screen_task.h"

#include <optional>
#include <utility>

namespace zuvo {

template <typename Page, typename Swipe, typename Shown> class OnbDeckPage
{
public:
    OnbDeckPage(Page &page, OnbWhileReading whileReading) : m_page(page), m_reads(whileReading) {}
    OnbDeckPage(const OnbDeckPage &) = delete;
    OnbDeckPage &operator=(const OnbDeckPage &) = delete;

    Swipe *swipe() const { return m_swipe; }
    void setSwipe(Swipe *swipe)
    {
        const OnbSwipeTaken taken = onbTakeSwipe(m_swipe, swipe);
        if (taken == OnbSwipeTaken::same)
            return;
        emit m_page.swipeChanged();
        if (taken != OnbSwipeTaken::first)
            return;
        if constexpr (requires { m_page.beforeFirstRead(); })
            m_page.beforeFirstRead();
        reload(true);
    }

    void reload(bool first = false)
    {
        if (!m_swipe)
            return;
        if constexpr (requires { m_page.clearView(); })
            m_page.clearView();
        const int generation = m_reads.start(first);
        emit m_page.changed();
        auto read = m_page.read(first);
        using Read = typename decltype(read)::value_type;
        runScreenTask<Page, Read>(
            &m_page, nullptr, std::move(read),
            [generation](Page &p, Read r) { p.m_deck.took(generation, std::move(r)); },
            [generation](Page &p, ScreenTaskError error) { p.m_deck.failed(generation, std::move(error)); });
    }

    const OnbLatestRead<Shown> &reads() const { return m_reads; }
    OnbLatestRead<Shown> &reads() { return m_reads; }

private:
    template <typename Read> void took(int generation, Read read)
    {
        if (!m_reads.counts(generation))
            return;
        m_reads.arrived(generation, m_page.shape(std::move(read)));
        emit m_page.changed();
        if constexpr (requires { m_page.tookRead(); })
            if (generation == m_reads.generation())
                m_page.tookRead();
    }

    void failed(int generation, ScreenTaskError error)
    {
        if (!m_reads.failed(generation))
            return;
        if constexpr (requires { m_page.readFailed(error); })
            m_page.readFailed(std::move(error));
        emit m_page.changed();
    }

    Page &m_page;
    OnbLatestRead<Shown> m_reads;
    Swipe *m_swipe = nullptr;
};

} // namespace zuvo
