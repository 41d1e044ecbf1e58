#pragma once
// The pages of a stream passed from the thread that reads its statements' rows to the one that
// values them, each with the statement it is of, at most two waiting: the rows of the next page are
// read and typed while this one is valued. A page is moved across, never copied, and the taker gives
// each one back once read, so the reader fills it again in the room it already has.

#include "reports/stock/stock_reply_rows.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace backend {

class PageHandOff
{
public:
    struct Stopped
    {
    };
    // Waits while two pages wait; Stopped once the taker has given up. The page is taken, and in
    // its place is left one given back (its rows let go), else an empty page of the same columns.
    void put(zuvo::StockReplyRows &page, size_t statement = 0)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || m_pages.size() < 2; });
        if (m_stopped)
            throw Stopped{};
        zuvo::StockReplyRows next = m_given.empty() ? page.emptied() : std::move(m_given.back());
        if (!m_given.empty())
            m_given.pop_back();
        m_pages.push_back({std::move(page), statement});
        page = std::move(next);
        m_changed.notify_all();
    }
    // A page the taker has read, for the reader to fill again.
    void giveBack(zuvo::StockReplyRows page)
    {
        page.clearRows();
        std::lock_guard lock(m_mutex);
        if (m_given.empty())
            m_given.push_back(std::move(page));
    }
    struct Page
    {
        zuvo::StockReplyRows rows;
        size_t statement;
    };
    // The next page; nullopt once the reader has ended.
    std::optional<Page> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_ended || !m_pages.empty(); });
        if (m_pages.empty())
            return std::nullopt;
        Page page = std::move(m_pages.front());
        m_pages.pop_front();
        m_changed.notify_all();
        return page;
    }
    void end()
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Page> m_pages;
    std::vector<zuvo::StockReplyRows> m_given;
    bool m_ended = false, m_stopped = false;
};

} // namespace backend
