#pragma once
// The pages of a stream passed from the thread that reads the statement's rows to the one that
// values them, at most two waiting: the rows of the next page are read and typed while this one is
// valued. A page is moved across, never copied, and the taker gives each one back once read, so the
// reader fills it again in the room it already has.

#include "reports/stock/stock_reply_rows.h"

#include <condition_variable>
#include <deque>
#include <exception>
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
    void put(zuvo::StockReplyRows &page)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || m_pages.size() < 2; });
        if (m_stopped)
            throw Stopped{};
        zuvo::StockReplyRows next = m_given.empty() ? page.emptied() : std::move(m_given.back());
        if (!m_given.empty())
            m_given.pop_back();
        m_pages.push_back(std::move(page));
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
    // The next page; nullopt once the reader has ended (its failure, if any, in failure()).
    std::optional<zuvo::StockReplyRows> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_ended || !m_pages.empty(); });
        if (m_pages.empty())
            return std::nullopt;
        zuvo::StockReplyRows page = std::move(m_pages.front());
        m_pages.pop_front();
        m_changed.notify_all();
        return page;
    }
    void end(std::exception_ptr failure)
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_failure = std::move(failure);
        m_changed.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }
    std::exception_ptr failure()
    {
        std::lock_guard lock(m_mutex);
        return m_failure;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<zuvo::StockReplyRows> m_pages;
    std::vector<zuvo::StockReplyRows> m_given;
    bool m_ended = false, m_stopped = false;
    std::exception_ptr m_failure;
};

} // namespace backend
