// model-sim: an OpenAI-compatible chat-completion provider on 127.0.0.1 that answers from a script,
// checks the bearer key against a key file, records what arrived (never the key) and misbehaves on
// request.

#include "fault_switches.h"
#include "guarded_server.h"
#include "model_script.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

using namespace modelsim;

namespace {

constexpr const char *kUsage = R"(Usage: model-sim --port PORT --key-file FILE [--script FILE]

A stand-in for an OpenAI-compatible chat-completion provider on 127.0.0.1.

  POST /v1beta/openai/chat/completions
      needs "Authorization: Bearer KEY" with the key held in --key-file (401 otherwise) and the
      body {"model", "messages": [system, user], "max_tokens", "temperature"} (400 otherwise).
      The reply's message content comes from the script.

Options:
  --port PORT      port on 127.0.0.1 (0 picks a free one; the chosen port is printed)
  --key-file FILE  the file holding the key callers must send
  --script FILE    the replies (default: the local script beside this program's sources)
  --help           this text

Script: {"rules": [RULE, ...], "fallback": RULE or a reply value}. A RULE is
  {"name": TEXT, "system": TEXT, "question": REGEX, "heal": REGEX, "reply": JSON | "text": TEXT,
   "usage": {...}}
"system" is a text the system message must contain; "question" a regular expression (any case)
over the text after the last "Question: " of the user message. A user message without
"Question: " (the free-form assistant's) is matched on its question paragraph: the last paragraph,
split at blank lines, that begins with none of "CONVERSATION SO FAR", "PREVIOUS ANSWER" and
"SELF-CORRECTION:". "heal" is a regular expression (any case) that the message's
"SELF-CORRECTION:" paragraph must match; such a rule answers only a repeat. Rules are tried in
order, and the first rule that matches answers. In reply texts "$1", "$2" ... stand for the question's captures ("${1}" where digits
follow, as in "${1}0401"; a text that is one
capture of digits alone becomes that number), and a text that is
exactly "{entities}" becomes the list of names in the message's "Entities identified in this
question:" block. Without "usage" the token counts follow the lengths of the texts.

Control API (JSON; every call but health needs the same "Authorization: Bearer KEY", 401
otherwise, since the recorded requests hold what the callers asked):
  GET  /_model/health           {"ok":true}
  POST /_model/fault   FAULT    add a fault switch; the first one left answers each call:
                                {"status":N, "body":TEXT | "body_length":N}  that reply status
                                {"delay_ms":N}   wait before answering
                                {"drop":true}    close the connection instead of a body
                                {"shape":"reasoning_only"|"empty_choices"|"text_only"|"non_json"}
                                "count":N limits a switch to N calls (-1, the default, for all)
  GET  /_model/faults           the switches in force
  POST /_model/script  SCRIPT   replace the script
  POST /_model/reset            clear the fault switches and the recorded requests
  GET  /_model/requests         what arrived: seq, path, body, key_matched, status, rule
)";

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "model-sim: %s\n(try --help)\n", message.c_str());
    std::exit(2);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trimmed(const std::string &s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Compares without stopping at the first difference, so the time taken says nothing about the key.
bool sameKey(const std::string &given, const std::string &expected)
{
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i % std::max<size_t>(1, expected.size())]);
    return diff == 0 && !expected.empty();
}

struct Recorded
{
    long long seq;
    std::string path, body, rule;
    bool keyMatched;
    int status;
};

class Recorder
{
public:
    void add(Recorded r)
    {
        std::lock_guard lock(m_mutex);
        r.seq = ++m_next;
        m_entries.push_back(std::move(r));
        while (m_entries.size() > 1000)
            m_entries.pop_front();
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }
    Json describe() const
    {
        std::lock_guard lock(m_mutex);
        Json out = Json::array();
        for (const Recorded &r : m_entries)
            out.push_back(Json{{"seq", r.seq},
                               {"path", r.path},
                               {"body", r.body},
                               {"key_matched", r.keyMatched},
                               {"status", r.status},
                               {"rule", r.rule}});
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Recorded> m_entries;
    long long m_next = 0;
};

Json providerError(const std::string &message, const std::string &type, const std::string &code = {})
{
    Json error{{"message", message}, {"type", type}};
    if (!code.empty())
        error["code"] = code;
    return Json{{"error", error}};
}

// The two message texts of a well-formed request; empty why when it is one.
bool readRequest(const std::string &body, std::string &system, std::string &user, std::string &why)
{
    const Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        why = "the body must be a JSON object";
        return false;
    }
    static const char *const kMembers[] = {"model", "messages", "max_tokens", "temperature"};
    for (const auto &[key, value] : request.items()) {
        bool known = false;
        for (const char *m : kMembers)
            known = known || key == m;
        if (!known) {
            why = "unexpected member " + key;
            return false;
        }
    }
    const auto model = request.find("model");
    const auto messages = request.find("messages");
    const auto maxTokens = request.find("max_tokens");
    const auto temperature = request.find("temperature");
    if (model == request.end() || !model->is_string() || model->get<std::string>().empty() ||
        maxTokens == request.end() || !maxTokens->is_number_integer() || maxTokens->get<long long>() <= 0 ||
        temperature == request.end() || !temperature->is_number() || messages == request.end() ||
        !messages->is_array() || messages->size() != 2) {
        why = "model, two messages, max_tokens and temperature are required";
        return false;
    }
    const char *roles[] = {"system", "user"};
    std::string *texts[] = {&system, &user};
    for (size_t i = 0; i < 2; ++i) {
        const Json &m = (*messages)[i];
        if (!m.is_object() || m.size() != 2 || m.value("role", "") != roles[i] || !m.contains("content") ||
            !m["content"].is_string()) {
            why = std::string("message ") + std::to_string(i + 1) + " must be {\"role\": \"" + roles[i] +
                  "\", \"content\": text}";
            return false;
        }
        *texts[i] = m["content"].get<std::string>();
    }
    return true;
}

std::string completion(const std::string &shape, const std::string &model, const ScriptAnswer &answer,
                       const std::string &requestBody)
{
    if (shape == "non_json")
        return "The model is thinking about it. " + answer.content;
    const std::string id = "sim-" + std::to_string(std::hash<std::string>{}(requestBody) % 1000000000);
    if (shape == "text_only")
        return Json{{"id", id}, {"text", answer.content}, {"usage", answer.usage}}.dump();
    Json message{{"role", "assistant"}, {"content", answer.content}};
    if (shape == "reasoning_only")
        message = Json{{"role", "assistant"}, {"content", ""}, {"reasoning_content", answer.content}};
    Json choices = Json::array();
    if (shape != "empty_choices")
        choices.push_back(Json{{"index", 0}, {"message", message}, {"finish_reason", "stop"}});
    return Json{{"id", id},       {"object", "chat.completion"}, {"created", 1700000000},
                {"model", model}, {"choices", choices},          {"usage", answer.usage}}
        .dump();
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    int port = -1;
    std::string keyFile, scriptFile = MODEL_SIM_LOCAL_SCRIPT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--port") {
            const std::string p = value();
            if (p.empty() || p.find_first_not_of("0123456789") != std::string::npos || std::stoul(p) > 65535)
                fail("--port wants a number below 65536");
            port = std::stoi(p);
        } else if (arg == "--key-file") {
            keyFile = value();
        } else if (arg == "--script") {
            scriptFile = value();
        } else {
            fail("unknown argument " + arg);
        }
    }
    if (port < 0)
        fail("--port is required");
    if (keyFile.empty())
        fail("--key-file is required");
    const std::string key = trimmed(readFile(keyFile));
    if (key.empty())
        fail("the key file is empty");

    std::mutex scriptMutex;
    ModelScript script;
    try {
        script = ModelScript::parse(Json::parse(readFile(scriptFile)));
    } catch (const std::exception &e) {
        fail("the script " + scriptFile + " cannot be used: " + e.what());
    }
    FaultSwitches faults;
    Recorder recorder;

    standin::GuardedServer server;
    const auto json = [](httplib::Response &res, int status, const Json &body) {
        res.status = status;
        res.set_content(body.dump(), "application/json");
    };
    const auto logLine = [](const httplib::Request &req, int status, const std::string &rule, size_t out) {
        std::fprintf(stderr, "[model-sim] %s %s %d rule=%s in=%zu out=%zu\n", req.method.c_str(),
                     req.path.c_str(), status, rule.empty() ? "-" : rule.c_str(), req.body.size(), out);
    };

    server.Post("/v1beta/openai/chat/completions", [&](const httplib::Request &req, httplib::Response &res) {
        const bool keyMatched = sameKey(req.get_header_value("Authorization"), "Bearer " + key);
        Recorded record{0, req.path, req.body, "", keyMatched, 0};
        const auto finish = [&](int status, const std::string &rule, size_t out) {
            record.status = status;
            record.rule = rule;
            recorder.add(record);
            logLine(req, status, rule, out);
        };
        if (!keyMatched) {
            json(res, 401,
                 providerError("Incorrect API key provided.", "invalid_request_error", "invalid_api_key"));
            return finish(401, "", res.body.size());
        }
        std::string system, user, why;
        if (!readRequest(req.body, system, user, why)) {
            json(res, 400, providerError("Invalid request: " + why, "invalid_request_error"));
            return finish(400, "", res.body.size());
        }
        const std::optional<FaultSwitch> fault = faults.take();
        if (fault && fault->delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        if (fault && fault->drop) {
            // The headers go out, then the connection closes before the promised body.
            res.set_content_provider(64, "application/json",
                                     [](size_t, size_t, httplib::DataSink &) { return false; });
            return finish(0, "drop", 0);
        }
        if (fault && fault->status > 0) {
            res.status = fault->status;
            res.set_content(
                fault->body.empty()
                    ? providerError("Simulated status " + std::to_string(fault->status), "server_error")
                          .dump()
                    : fault->body,
                "application/json");
            return finish(fault->status, "fault", res.body.size());
        }
        ScriptAnswer answer;
        {
            std::lock_guard lock(scriptMutex);
            answer = script.answer(system, user);
        }
        const std::string model = Json::parse(req.body)["model"].get<std::string>();
        const std::string shape = fault ? fault->shape : std::string();
        res.status = 200;
        res.set_content(completion(shape, model, answer, req.body),
                        shape == "non_json" ? "text/plain" : "application/json");
        finish(200, answer.rule, res.body.size());
    });
    server.Get("/_model/health", [&](const httplib::Request &, httplib::Response &res) {
        json(res, 200, Json{{"ok", true}});
    });
    // The control calls take the callers' key too: the recorded requests hold their questions.
    const auto controlled = [&](auto handler) {
        return [&, handler](const httplib::Request &req, httplib::Response &res) {
            if (!sameKey(req.get_header_value("Authorization"), "Bearer " + key))
                return json(res, 401, Json{{"ok", false}, {"error", "the control calls need the key"}});
            handler(req, res);
        };
    };
    server.Post("/_model/fault", controlled([&](const httplib::Request &req, httplib::Response &res) {
                    try {
                        faults.add(FaultSwitches::parse(Json::parse(req.body)));
                        json(res, 200, Json{{"ok", true}, {"faults", faults.describe()}});
                    } catch (const std::exception &e) {
                        json(res, 400, Json{{"ok", false}, {"error", e.what()}});
                    }
                }));
    server.Get("/_model/faults", controlled([&](const httplib::Request &, httplib::Response &res) {
                   json(res, 200, Json{{"faults", faults.describe()}});
               }));
    server.Post("/_model/script", controlled([&](const httplib::Request &req, httplib::Response &res) {
                    try {
                        ModelScript fresh = ModelScript::parse(Json::parse(req.body));
                        std::lock_guard lock(scriptMutex);
                        script = std::move(fresh);
                        json(res, 200, Json{{"ok", true}});
                    } catch (const std::exception &e) {
                        json(res, 400, Json{{"ok", false}, {"error", e.what()}});
                    }
                }));
    server.Post("/_model/reset", controlled([&](const httplib::Request &, httplib::Response &res) {
                    faults.clear();
                    recorder.clear();
                    json(res, 200, Json{{"ok", true}});
                }));
    server.Get("/_model/requests", controlled([&](const httplib::Request &, httplib::Response &res) {
                   json(res, 200, Json{{"requests", recorder.describe()}});
               }));
    server.set_logger([&](const httplib::Request &req, const httplib::Response &res) {
        if (req.path.rfind("/_model/", 0) == 0)
            logLine(req, res.status, "", res.body.size());
    });

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        fail("cannot listen on 127.0.0.1:" + std::to_string(port));
    std::printf("[model-sim] listening on http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
