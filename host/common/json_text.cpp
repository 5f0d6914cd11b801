// The strict JSON reader (a SAX handler that builds the value and sees every
// key) and the output form.
#include "json_text.h"

#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

// The one explicit instantiation of the ordered_json type, matched by the extern template at the
// end of json_text.h.
template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace qovi {
namespace common {
namespace {

// Builds the value as the parser reports it. place puts each value at the root, under the pending
// object key, or at the end of the open array, and m_frames keeps one frame per open array or
// object. A false return from any callback stops the parse, and m_error holds the reason.
class StrictBuilder final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t &) override { return add(Json(value)); }
    bool string(string_t &value) override { return add(Json(std::move(value))); }
    bool binary(binary_t &) override { return fail("binary values are no JSON text"); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    // Keys are tracked per object frame, so the same key in two different objects is accepted and
    // only a repeat within one object fails.
    bool key(string_t &name) override
    {
        Frame &frame = m_frames.back();
        if (!frame.keys.insert(name).second)
            return fail("the key \"" + name + "\" is given twice in " + where());
        frame.key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string &, const Json::exception &e) override
    {
        // "[json.exception.parse_error.101] parse error at line 1, ..." without its tag.
        const std::string_view text = e.what();
        const size_t tag_end = text.find("] ");
        return fail("not JSON: " + std::string(tag_end == std::string_view::npos ? text : text.substr(tag_end + 2)));
    }

    Json take() { return std::move(m_root); }
    const std::string &error() const { return m_error; }

private:
    struct Frame {
        Json *value;
        std::string key; // of the member being read, in an object
        std::unordered_set<std::string> keys; // seen so far, in an object
    };

    Json *place(Json value)
    {
        if (m_frames.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json &parent = *m_frames.back().value;
        if (parent.is_object())
            return &(parent[m_frames.back().key] = std::move(value));
        parent.push_back(std::move(value));
        return &parent.back();
    }

    bool add(Json value)
    {
        place(std::move(value));
        return true;
    }

    bool open(Json container)
    {
        // Checked before placing, so with 128 levels open the 129th array or object fails.
        if (m_frames.size() >= kMaxJsonDepth)
            return fail("arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        Json *value = place(std::move(container));
        // The pointer stays valid while the frame is open, because its parent gets no new member
        // until this frame is closed.
        m_frames.push_back(Frame{value, {}, {}});
        return true;
    }

    bool close()
    {
        m_frames.pop_back();
        return true;
    }

    // The place of the innermost open object, as "a.b[2]"; "the top level" for the outermost.
    std::string where() const
    {
        std::string path;
        // Each frame except the innermost adds how its child is reached: the pending key for an
        // object, or the last index for an array, since the child is that array's last element.
        // For {"a":{"b":[1,{"c":1,"c":2}]}} the path is a.b[1].
        for (size_t i = 0; i + 1 < m_frames.size(); ++i) {
            const Frame &parent = m_frames[i];
            if (parent.value->is_object())
                path += (path.empty() ? "" : ".") + parent.key;
            else
                path += "[" + std::to_string(parent.value->size() - 1) + "]";
        }
        return path.empty() ? "the top level" : path;
    }

    bool fail(std::string message)
    {
        m_error = std::move(message);
        return false;
    }

    Json m_root;
    std::vector<Frame> m_frames;
    std::string m_error;
};

} // namespace

Json parse_json(const std::string &text)
{
    StrictBuilder builder;
    // sax_parse answers false once any callback has returned false, and error() then holds the
    // reason.
    if (!Json::sax_parse(text, &builder))
        throw JsonInputError(builder.error());
    return builder.take();
}

std::string json_text(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char *json_type_name(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    // Covers the library's remaining value types, such as binary and discarded.
    default: return "no JSON value";
    }
}

} // namespace common
} // namespace qovi
