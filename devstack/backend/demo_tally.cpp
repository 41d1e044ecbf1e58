#include "demo_tally.h"

#include "demo_spec.h"
#include "sample_company.h"
#include "sim_books.h"
#include "sim_dates.h"

#include <algorithm>
#include <httplib.h>
#include <memory>
#include <thread>

namespace backend {

struct DemoTally::Served
{
    zuvo::sim::SimBooks books;
    httplib::Server server;
    int port = -1;
    std::thread thread;
};

DemoTally::DemoTally() : m_served(std::make_unique<Served>())
{
    Served &s = *m_served;
    // One request per connection: a connection kept open would hold the server's stop for its
    // idle time, seconds at the end of every seeding.
    s.server.set_keep_alive_max_count(1);
    s.server.Post(".*", [&s](const httplib::Request &req, httplib::Response &res) {
        zuvo::sim::StringSink sink;
        s.books.answer(req.body, sink);
        // Sent with its length, as Tally sends it: a body set whole is compressed by httplib
        // whenever the client accepts it, at brotli's slowest quality, which took three quarters
        // of a seeding's time.
        auto text = std::make_shared<std::string>(std::move(sink.text));
        res.set_content_provider(text->size(), "text/xml; charset=utf-8",
                                 [text](size_t offset, size_t length, httplib::DataSink &out) {
                                     return out.write(text->data() + offset,
                                                      std::min(length, text->size() - offset));
                                 });
    });
    s.port = s.server.bind_to_any_port("127.0.0.1");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
}

DemoTally::~DemoTally()
{
    m_served->server.stop();
    m_served->thread.join();
}

int DemoTally::port() const
{
    return m_served->port;
}

uint32_t DemoTally::add(const DemoBook &book, uint32_t voucherCap, int booksFrom)
{
    const zuvo::sim::CompanySpec spec = demoSpec(book, voucherCap, booksFrom);
    m_served->books.add(std::make_shared<zuvo::sim::SampleCompany>(spec));
    return spec.vouchers;
}

std::optional<int> DemoTally::dayNumber(const std::string &yyyymmdd)
{
    return zuvo::sim::parseRequestDate(yyyymmdd);
}

} // namespace backend
