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

// Printed as it stands by --help. Nothing ties it to the code, so a change to readRequest,
// FaultSwitches::parse or the handlers in main has to be repeated here by hand.
constexpr const char *kUsage = R"(Usage: model-sim --port PORT --key-file FILE [--script FILE]

A stand-in for an OpenAI-compatible chat-completion provider on 127.0.0.1.

  POST /v1beta/openai/chat/completions
      needs "Authorization: Bearer KEY" with the key held in --key-file (401 otherwise) and a
      chat-completions body: a JSON object of the API's own members with "model" and a non-empty
      "messages" list (400 otherwise, as a provider answers). Messages take every role, and their
      content is a text or a list of parts; the system (and developer) texts, and the user texts,
      are each joined in order for the script. "stream": true answers as server-sent events ending
      "data: [DONE]" (with the usage when "stream_options" asks for it); "response_format", "tools",
      "max_tokens", "max_completion_tokens" and the sampling members are checked for their form and
      otherwise ignored. The reply's message content comes from the script.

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

// Ends the process with status 2, so callers need no path for its return. It is used only while
// main starts up, before any request is served; a handler must answer with an error instead.
[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "model-sim: %s\n(try --help)\n", message.c_str());
    std::exit(2);
}

// Gives the file's bytes unchanged, with no line-end translation. An unreadable file ends the
// program here, while an empty one gives an empty string that the caller has to judge.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// For " k1\n" the first kept character is at 1 and the last at 2, which gives the length 2 - 1 + 1
// = 2. A text of blanks alone has no first character and comes back empty.
std::string trimmed(const std::string &s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Compares without stopping at the first difference, so the time taken says nothing about the key.
bool sameKey(const std::string &given, const std::string &expected)
{
    // A length mismatch sets diff at the start, and since diff only gathers bits, no later byte
    // can clear it. The loop runs over the given text and wraps around the expected one, so a
    // longer guess stays within bounds; the max keeps the modulo from dividing by zero when the
    // expected text is empty, a case that never matches.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i % std::max<size_t>(1, expected.size())]);
    return diff == 0 && !expected.empty();
}

// One chat call as it was answered. The rule is empty for a refused call and "drop" or "fault" for
// a switched one; the status is 0 when the connection was dropped. Recorder fills in seq, so
// whatever the caller puts there is overwritten.
struct Recorded
{
    long long seq;
    std::string path, body, rule;
    bool keyMatched;
    int status;
};

// Keeps the latest chat calls for the control API. Handlers can run on several threads at once, so
// each method holds the mutex for its whole run.
class Recorder
{
public:
    void add(Recorded r)
    {
        std::lock_guard lock(m_mutex);
        r.seq = ++m_next;
        m_entries.push_back(std::move(r));
        // Bounds the memory of a long run: after 1001 calls the oldest entry left is number 2, so
        // a gap at the start of the list means dropped entries.
        while (m_entries.size() > 1000)
            m_entries.pop_front();
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        // m_next is left alone, so numbers go on after a reset and no seq is used twice in one
        // run.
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

// Builds the nested error object that chat clients read. The code member is left out when empty,
// not sent as an empty text.
Json providerError(const std::string &message, const std::string &type, const std::string &code = {})
{
    Json error{{"message", message}, {"type", type}};
    if (!code.empty())
        error["code"] = code;
    return Json{{"error", error}};
}

// The members the chat-completions API defines. The stand-in reads model, messages and stream;
// the rest it takes and ignores, as a provider ignores what a model has no use for.
const char *const kRequestMembers[] = {"model",
                                       "messages",
                                       "max_tokens",
                                       "max_completion_tokens",
                                       "temperature",
                                       "top_p",
                                       "n",
                                       "stream",
                                       "stream_options",
                                       "stop",
                                       "presence_penalty",
                                       "frequency_penalty",
                                       "logit_bias",
                                       "logprobs",
                                       "top_logprobs",
                                       "user",
                                       "seed",
                                       "response_format",
                                       "tools",
                                       "tool_choice",
                                       "parallel_tool_calls",
                                       "functions",
                                       "function_call",
                                       "service_tier",
                                       "store",
                                       "metadata",
                                       "modalities",
                                       "audio",
                                       "prediction",
                                       "reasoning_effort",
                                       "web_search_options",
                                       "verbosity",
                                       "safety_identifier",
                                       "prompt_cache_key"};
const char *const kRoles[] = {"system", "developer", "user", "assistant", "tool", "function"};
const char *const kResponseFormats[] = {"text", "json_object", "json_schema"};

// N is taken from the array itself, so the lists above can grow without a count to update. The
// comparison is exact, with case.
template <size_t N> bool oneOf(const std::string &value, const char *const (&options)[N])
{
    for (const char *o : options)
        if (value == o)
            return true;
    return false;
}

// A message's text: a text as it is, or the text parts of a parts list joined by line breaks
// (images, audio and files carry no text for the script). Empty why when the content is well formed.
bool contentText(const Json &content, std::string &text, std::string &why)
{
    // Null counts as well formed and empty. readRequest also passes null for a message without
    // content, so an assistant turn that carries only tool calls gets through.
    if (content.is_null() || content.is_string()) {
        text = content.is_string() ? content.get<std::string>() : std::string();
        return true;
    }
    if (!content.is_array()) {
        why = "content must be a text or a list of parts";
        return false;
    }
    for (const Json &part : content) {
        const std::string type = part.is_object() ? part.value("type", "") : "";
        // A text part without a string "text" fails this test, and as "text" is not among the
        // types of the next one, it is refused there. A part that is no object has the type "" and
        // ends the same way. The parts "a", an image and "b" give "a\nb": the image adds no empty
        // line.
        if (type == "text" && part.contains("text") && part["text"].is_string()) {
            text += (text.empty() ? "" : "\n") + part["text"].get<std::string>();
        } else if (type != "image_url" && type != "input_audio" && type != "file" && type != "refusal") {
            why =
                "a content part must be {\"type\": \"text\", \"text\": ...} or an image, audio or file part";
            return false;
        }
    }
    return true;
}

// What is left of a request once readRequest has checked it. The texts in system and user are what
// the script is matched against; model is only echoed in the reply, and usageInStream matters only
// when stream is set.
struct ChatRequest
{
    std::string model, system, user;
    bool stream = false, usageInStream = false;
};

// A request as a provider checks it: a JSON object of the API's own members, a model, a non-empty
// list of messages with known roles, and numbers where numbers go. Several system (or developer) and
// user messages are joined in order, so the script sees the whole conversation's last question.
bool readRequest(const std::string &body, ChatRequest &out, std::string &why)
{
    // With exceptions turned off, broken JSON comes back as a discarded value, so it gets the same
    // 400 as a body that is an array or a number.
    const Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        why = "the body must be a JSON object";
        return false;
    }
    // Checked before the rest, so a misspelt member is named in the error even when the model or
    // the messages are wrong too.
    for (const auto &[key, value] : request.items())
        if (!oneOf(key, kRequestMembers)) {
            why = "Unrecognized request argument supplied: " + key;
            return false;
        }
    const auto model = request.find("model");
    if (model == request.end() || !model->is_string() || model->get<std::string>().empty()) {
        why = "you must provide a model parameter";
        return false;
    }
    out.model = model->get<std::string>();
    const auto messages = request.find("messages");
    if (messages == request.end() || !messages->is_array() || messages->empty()) {
        why = "messages must be a non-empty list";
        return false;
    }
    // In this check and the next ones null counts as absent. A limit of 0, -5 or 1.5 is refused;
    // the value itself is not kept, since the reply's length comes from the script.
    for (const char *limit : {"max_tokens", "max_completion_tokens", "n"}) {
        const auto v = request.find(limit);
        if (v != request.end() && !v->is_null() && (!v->is_number_integer() || v->get<long long>() <= 0)) {
            why = std::string(limit) + " must be a positive integer";
            return false;
        }
    }
    for (const char *number : {"temperature", "top_p", "presence_penalty", "frequency_penalty"}) {
        const auto v = request.find(number);
        if (v != request.end() && !v->is_null() && !v->is_number()) {
            why = std::string(number) + " must be a number";
            return false;
        }
    }
    if (const auto v = request.find("stream"); v != request.end() && !v->is_null()) {
        if (!v->is_boolean()) {
            why = "stream must be true or false";
            return false;
        }
        out.stream = v->get<bool>();
    }
    // Anything but an object is passed over here without an error, unlike the members around it.
    if (const auto v = request.find("stream_options"); v != request.end() && v->is_object())
        out.usageInStream = v->value("include_usage", false);
    if (const auto v = request.find("response_format"); v != request.end() && !v->is_null()) {
        if (!v->is_object() || !oneOf(v->value("type", ""), kResponseFormats)) {
            why = "response_format.type must be one of text, json_object and json_schema";
            return false;
        }
    }
    if (const auto v = request.find("tools"); v != request.end() && !v->is_null()) {
        bool fine = v->is_array();
        // When tools is no list, the loop runs over an empty array instead, so nothing is indexed
        // and fine stays false. An empty list passes. The chosen list is a temporary copy that the
        // range-for keeps alive until the loop ends.
        for (const Json &tool : fine ? *v : Json::array())
            fine = fine && tool.is_object() && tool.value("type", "") == "function" &&
                   tool.contains("function") && tool["function"].is_object() &&
                   tool["function"].value("name", "") != "";
        if (!fine) {
            why = "tools must be a list of {\"type\": \"function\", \"function\": {\"name\": ...}}";
            return false;
        }
    }
    for (size_t i = 0; i < messages->size(); ++i) {
        const Json &m = (*messages)[i];
        const std::string role = m.is_object() ? m.value("role", "") : "";
        std::string text;
        // The order of the two tests matters. A message that is no object has the role "", fails
        // the first and is never asked for its content. Since contentText is then not called, why
        // is still empty, and that is how the next lines tell a bad role from bad content; the
        // caller must therefore pass in an empty why.
        if (!oneOf(role, kRoles) || !contentText(m.value("content", Json()), text, why)) {
            why = "messages[" + std::to_string(i) + "]: " +
                  (why.empty() ? "role must be one of system, developer, user, assistant, tool and function"
                               : why);
            return false;
        }
        // Earlier turns of the assistant and tool results say nothing the script matches on.
        std::string *into = role == "user"                            ? &out.user
                            : role == "system" || role == "developer" ? &out.system
                                                                      : nullptr;
        // The blank line makes each message start a new paragraph, so "A" and "B" become "A\n\nB".
        // Empty texts are skipped, as they would leave a separator with nothing after it.
        if (into && !text.empty())
            *into += (into->empty() ? "" : "\n\n") + text;
    }
    return true;
}

// Derived from the body alone, so within a run the same request gets the same id, both streamed
// and whole. The modulo keeps it to nine digits at most, so different bodies can share an id;
// nothing here uses it as a key.
std::string completionId(const std::string &requestBody)
{
    return "sim-" + std::to_string(std::hash<std::string>{}(requestBody) % 1000000000);
}

// A streamed answer as providers send it: server-sent events of chunks, the role first, the content
// in pieces (cut between characters), an empty delta with the finish reason, the usage when asked
// for, and "data: [DONE]".
std::string streamed(const ChatRequest &request, const ScriptAnswer &answer, const std::string &requestBody)
{
    const std::string id = completionId(requestBody);
    // Makes one event: a "data: " line closed by an empty line. dump() without an indent writes no
    // line breaks, and those in the content are escaped, so the JSON cannot end the event early. A
    // null usage leaves the member out.
    const auto chunk = [&](Json choices, Json usage = nullptr) {
        Json c{{"id", id},
               {"object", "chat.completion.chunk"},
               {"created", 1700000000},
               {"model", request.model},
               {"choices", std::move(choices)}};
        if (!usage.is_null())
            c["usage"] = std::move(usage);
        return "data: " + c.dump() + "\n\n";
    };
    // Wraps a delta as the single choice 0. The finish reason stays null until the closing chunk,
    // which is how a client knows that more is to come.
    const auto delta = [](Json d, Json finish = nullptr) {
        return Json::array(
            {Json{{"index", 0}, {"delta", std::move(d)}, {"finish_reason", std::move(finish)}}});
    };
    std::string out = chunk(delta(Json{{"role", "assistant"}, {"content", ""}}));
    const std::string &text = answer.content;
    constexpr size_t kPiece = 48;
    // Each turn takes at least one byte, so the loop ends; 100 ASCII characters go out as 48, 48
    // and 4. An empty answer sends no piece, only the role and the finish.
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.size(), at + kPiece);
        // UTF-8 continuation bytes have 10 as their top bits, so the cut moves on past them: a
        // two-byte character at 47 and 48 puts the end at 49. Without this a piece would hold half
        // a character, and dump() throws on invalid UTF-8.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        out += chunk(delta(Json{{"content", text.substr(at, end - at)}}));
        at = end;
    }
    out += chunk(delta(Json::object(), "stop"));
    // The usage comes after the finish reason, in a chunk whose choices are empty, so a client
    // that reads choices[0] of every chunk has to allow for this one.
    if (request.usageInStream)
        out += chunk(Json::array(), answer.usage);
    return out + "data: [DONE]\n\n";
}

// Builds the unstreamed reply, bent by the fault's shape. An empty shape gives the normal one, and
// "empty_choices" keeps the usage but lists no choice.
std::string completion(const std::string &shape, const std::string &model, const ScriptAnswer &answer,
                       const std::string &requestBody)
{
    if (shape == "non_json")
        return "The model is thinking about it. " + answer.content;
    const std::string id = completionId(requestBody);
    // The text sits at the top level here, with no choices at all, so a client looking for a
    // message finds none.
    if (shape == "text_only")
        return Json{{"id", id}, {"text", answer.content}, {"usage", answer.usage}}.dump();
    Json message{{"role", "assistant"}, {"content", answer.content}};
    // The answer moves to reasoning_content and content is left empty: the reply is well formed,
    // yet has no text where a client expects it.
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
    // A client that hangs up during a reply would otherwise end the whole process with SIGPIPE;
    // ignored, the write merely fails.
    std::signal(SIGPIPE, SIG_IGN);
    // Zero is a valid choice that asks for a free port, so -1 marks an option that was not given.
    int port = -1;
    std::string keyFile, scriptFile = MODEL_SIM_LOCAL_SCRIPT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value it returns, so the loop does not read that value as an option. It
        // must be called once at most per option.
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
            // The digits test has to come first: std::stoul alone would take "80x" as 80 and would
            // accept a minus sign.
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
    // Key files often end in a line break, which no Authorization header can carry; left in, it
    // would make every comparison fail.
    const std::string key = trimmed(readFile(keyFile));
    if (key.empty())
        fail("the key file is empty");

    std::mutex scriptMutex;
    ModelScript script;
    try {
        // Broken JSON and a script that ModelScript refuses both arrive here as exceptions. An
        // unreadable file does not: readFile ends the program itself.
        script = ModelScript::parse(Json::parse(readFile(scriptFile)));
    } catch (const std::exception &e) {
        fail("the script " + scriptFile + " cannot be used: " + e.what());
    }
    FaultSwitches faults;
    Recorder recorder;

    // The handlers hold references to the script, its mutex, the faults and the recorder. Those
    // are declared before the server, so they are destroyed after it; keep that order.
    standin::GuardedServer server;
    const auto json = [](httplib::Response &res, int status, const Json &body) {
        res.status = status;
        res.set_content(body.dump(), "application/json");
    };
    // Writes sizes, not texts, and no header, so neither the questions nor the key reach the log.
    // An empty rule shows as "-".
    const auto logLine = [](const httplib::Request &req, int status, const std::string &rule, size_t out) {
        std::fprintf(stderr, "[model-sim] %s %s %d rule=%s in=%zu out=%zu\n", req.method.c_str(),
                     req.path.c_str(), status, rule.empty() ? "-" : rule.c_str(), req.body.size(), out);
    };

    // The steps run in a fixed order: key, form of the request, fault, script. Calls refused with
    // 401 or 400 return before a switch is taken, so they do not use up a "count".
    server.Post("/v1beta/openai/chat/completions", [&](const httplib::Request &req, httplib::Response &res) {
        const bool keyMatched = sameKey(req.get_header_value("Authorization"), "Bearer " + key);
        Recorded record{0, req.path, req.body, "", keyMatched, 0};
        // Every way out of this handler goes through finish, which gives each call one record and
        // one log line. As seq is given here, it follows the order in which calls were finished,
        // so a delayed call can stand after one that arrived later.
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
        ChatRequest request;
        std::string why;
        if (!readRequest(req.body, request, why)) {
            json(res, 400, providerError("Invalid request: " + why, "invalid_request_error"));
            return finish(400, "", res.body.size());
        }
        // Taken once and kept for the rest of the call, because each take uses up a count. The
        // members of one switch combine: the delay comes first, then drop goes before status, and
        // status before shape.
        const std::optional<FaultSwitch> fault = faults.take();
        // Holds up only this call's thread. No lock is held while it sleeps, so other calls and
        // the control API go on.
        if (fault && fault->delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        if (fault && fault->drop) {
            // The headers go out, then the connection closes before the promised body.
            res.set_content_provider(64, "application/json",
                                     [](size_t, size_t, httplib::DataSink &) { return false; });
            return finish(0, "drop", 0);
        }
        // Returns before the script is asked. A switch with status 503 and no body sends a
        // provider error saying "Simulated status 503"; a body without a status is not sent, as
        // this branch is then skipped.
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
            // The answer is copied out under the lock, so a new script can be put in place while
            // this call still builds its reply from the old one.
            std::lock_guard lock(scriptMutex);
            answer = script.answer(request.system, request.user);
        }
        const std::string shape = fault ? fault->shape : std::string();
        res.status = 200;
        // A streamed reply returns before the shape is looked at, so shapes apply to unstreamed
        // replies only.
        if (request.stream) {
            res.set_content(streamed(request, answer, req.body), "text/event-stream");
            return finish(200, answer.rule, res.body.size());
        }
        res.set_content(completion(shape, request.model, answer, req.body),
                        shape == "non_json" ? "text/plain" : "application/json");
        finish(200, answer.rule, res.body.size());
    });
    // Registered without the controlled wrapper, so it answers without a key and can be used to
    // wait for the server to come up.
    server.Get("/_model/health", [&](const httplib::Request &, httplib::Response &res) {
        json(res, 200, Json{{"ok", true}});
    });
    // The control calls take the callers' key too: the recorded requests hold their questions.
    const auto controlled = [&](auto handler) {
        // Wraps a handler in the key check. The handler is captured by value because the parameter
        // is gone once the wrapper is returned; json and key are main's own and outlive the call,
        // so references to them will do.
        return [&, handler](const httplib::Request &req, httplib::Response &res) {
            if (!sameKey(req.get_header_value("Authorization"), "Bearer " + key))
                return json(res, 401, Json{{"ok", false}, {"error", "the control calls need the key"}});
            handler(req, res);
        };
    };
    server.Post("/_model/fault", controlled([&](const httplib::Request &req, httplib::Response &res) {
                    try {
                        // Parsing comes before add, so a refused switch leaves the list as it was,
                        // and the exception's text tells the caller what was wrong. The reply
                        // lists all switches, the new one last.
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
                        // Parsed before the lock is taken: a bad script throws here and leaves the
                        // old one in force, and chat calls do not wait for the parsing.
                        ModelScript fresh = ModelScript::parse(Json::parse(req.body));
                        std::lock_guard lock(scriptMutex);
                        script = std::move(fresh);
                        json(res, 200, Json{{"ok", true}});
                    } catch (const std::exception &e) {
                        json(res, 400, Json{{"ok", false}, {"error", e.what()}});
                    }
                }));
    server.Post("/_model/reset", controlled([&](const httplib::Request &, httplib::Response &res) {
                    // The script stays as it is, even one set through the control API. A call
                    // still in progress is recorded when it finishes, so it can show up after the
                    // reset.
                    faults.clear();
                    recorder.clear();
                    json(res, 200, Json{{"ok", true}});
                }));
    server.Get("/_model/requests", controlled([&](const httplib::Request &, httplib::Response &res) {
                   json(res, 200, Json{{"requests", recorder.describe()}});
               }));
    // Chat calls are logged by their own finish, with the rule, so only the control paths are
    // logged here; otherwise each chat call would appear twice. rfind from position 0 tests for
    // the prefix alone.
    server.set_logger([&](const httplib::Request &req, const httplib::Response &res) {
        if (req.path.rfind("/_model/", 0) == 0)
            logLine(req, res.status, "", res.body.size());
    });

    // bind_to_any_port returns the port it got, while bind_to_port only tells whether it worked,
    // so its result is turned into the port or -1 for one common check.
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        fail("cannot listen on 127.0.0.1:" + std::to_string(port));
    // Printed only once the port is bound, so a parent process can read the chosen port from this
    // line. The flush is needed because stdout to a pipe is buffered, and the next call does not
    // return while the server runs.
    std::printf("[model-sim] listening on http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
