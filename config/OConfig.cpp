/*
 * Holds configuration entries as a flat map from dotted keys to raw value text, and converts that
 * map to and from a nested block text. ConfigReader walks the text once, keeps the path of open
 * blocks and stores each entry under that path plus its name. Serialize rebuilds the blocks from
 * the keys' shared prefixes. The typed getters and setters translate between the raw stored text
 * (quoted strings, bracketed matrices, decimal or "0x" numbers) and values, and each getter sets
 * status to say whether its key was found.
 */
#include "config/OConfig.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// '\0' counts as a blank, so embedded zero bytes separate names and values.
bool IsBlank(char c) {
    return c == '\t' || c == ' ' || c == '\n' || c == '\r' || c == '\0';
}

// Reads the nested text form into dotted keys.
class ConfigReader {
  public:
    // Keeps only a view of the text, so the text must outlive Run.
    ConfigReader(std::string_view text, std::map<std::string, std::string>* values)
        : text_(text), values_(values) {}

    // False on a syntax error; entries read before it stay stored.
    bool Run() {
        // Each pass reads one name: either a lone "}" that closes the current block or an entry
        // name that must be followed by "=".
        for (;;) {
            const std::string_view name = ReadName();
            // Only the end of the text gives an empty name; an "=" with no
            // name before it must not end the parse as a success.
            if (name.empty()) return AtEnd();
            if (name == "}") {
                if (!CloseBlock()) return false;
                continue;
            }
            if (!ReadEntry(name)) return false;
        }
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Called only after AtEnd() has been checked false.
    char Peek() const { return text_[pos_]; }
    bool AtComment() const {
        return pos_ + 1 < text_.size() && Peek() == '/' && text_[pos_ + 1] == '/';
    }

    void SkipLine() {
        while (!AtEnd() && Peek() != '\n')
            ++pos_;
    }

    // Blanks and "//" comments.
    void SkipBlanks() {
        while (!AtEnd()) {
            if (IsBlank(Peek())) {
                ++pos_;
            } else if (AtComment()) {
                SkipLine();
            } else {
                return;
            }
        }
    }

    std::string_view ReadName() {
        SkipBlanks();
        const size_t start = pos_;
        // "}" is a name by itself even when no blank follows it.
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            return text_.substr(start, 1);
        }
        // A comment is whitespace, so it ends a name as a blank does.
        while (!AtEnd() && !IsBlank(Peek()) && Peek() != '=' && !AtComment())
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    bool CloseBlock() {
        // A brace with no open block is malformed text, not an empty close.
        if (path_.empty()) return false;
        // path_ ends with ".", so the search starts before that last dot: "a.b." becomes "a.", and
        // "a." becomes empty.
        const size_t dot = path_.find_last_of('.', path_.size() - 2);
        path_.resize(dot == std::string::npos ? 0 : dot + 1);
        return true;
    }

    bool ReadEntry(std::string_view name) {
        SkipBlanks();
        // An entry name not followed by "=" makes the text malformed.
        if (AtEnd() || Peek() != '=') return false;
        ++pos_;
        SkipBlanks();
        if (AtEnd()) return false;

        const char first = Peek();
        std::string value;
        // A "{" opens a block unless its first non-blank character after it is "[", which makes it
        // a matrix value.
        if (first == '{') {
            const size_t brace = pos_;
            ++pos_;
            SkipBlanks();
            if (AtEnd() || Peek() != '[') {
                // The block's entries follow in the text, and nothing is stored under the block
                // name itself.
                path_.append(name).push_back('.');
                return true;
            }
            // Steps back to the brace so that ReadMatrix starts on it.
            pos_ = brace;
            if (!ReadMatrix(&value)) return false;
        } else if (first == '"') {
            // The quotes and escape backslashes stay in the stored value, and GetString removes
            // them.
            if (!ReadQuoted(&value)) return false;
        } else if (first == '[') {
            // A bracketed value runs to the first "]", blanks included.
            const size_t close = text_.find(']', pos_);
            if (close == std::string_view::npos) return false;
            value = text_.substr(pos_, close + 1 - pos_);
            pos_ = close + 1;
        } else {
            const size_t start = pos_;
            // A bare value also stops at "}", so "x=1}" closes the block right after it.
            while (!AtEnd() && !IsBlank(Peek()) && Peek() != '}')
                ++pos_;
            value = text_.substr(start, pos_ - start);
        }
        // A repeated key keeps the last value read.
        std::string key = path_;
        key.append(name);
        (*values_)[std::move(key)] = std::move(value);
        return true;
    }

    // At the opening quote; a backslash protects the character after it.
    bool ReadQuoted(std::string* value) {
        const size_t start = pos_;
        ++pos_;
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\\') {
                // Can step past the end when the backslash is last; the loop then stops and the
                // value is rejected.
                pos_ += 2;
            } else if (c == '"') {
                ++pos_;
                *value = text_.substr(start, pos_ - start);
                return true;
            } else {
                ++pos_;
            }
        }
        return false;
    }

    // At the "{": keeps the bracketed rows, drops all between them.
    bool ReadMatrix(std::string* value) {
        ++pos_;
        value->assign("{");
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '}') {
                ++pos_;
                value->push_back('}');
                return true;
            }
            if (c == '[') {
                // Rows are copied whole up to their first "]", so a "//" inside a row is kept.
                const size_t close = text_.find(']', pos_);
                if (close == std::string_view::npos) return false;
                value->append(text_.substr(pos_, close + 1 - pos_));
                pos_ = close + 1;
            } else if (AtComment()) {
                SkipLine();
            } else {
                // Separators, blanks and any other characters between rows are dropped.
                ++pos_;
            }
        }
        return false;
    }

    std::string_view text_;
    std::map<std::string, std::string>* values_;
    size_t pos_ = 0;
    std::string path_;  // the open blocks, each followed by "."
};

// "a.b.c" gives a, b and c; a key with no dot gives one part, and an empty part between adjacent
// dots is kept.
std::vector<std::string_view> SplitDots(std::string_view key) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = key.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(key.substr(start));
            return parts;
        }
        parts.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
}

void CloseBlocks(std::string* out, size_t from_depth, size_t to_depth) {
    // Closes the deepest block first, and each brace gets the same indentation as the line that
    // opened its block.
    for (size_t depth = from_depth; depth > to_depth; --depth) {
        out->append(depth - 1, '\t');
        out->append("}\n");
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// After the "0x"; 32-bit wraparound, so "0xFFFFFFFF" is -1.
int ParseHex(std::string_view digits) {
    uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        // Stops at the first non-hex character; earlier digits shift out of the 32 bits, so only
        // the last eight count.
        if (digit < 0) break;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    // Values above INT_MAX wrap when converted to int, since C++20 defines the conversion as
    // modulo 2^32.
    return static_cast<int>(value);
}

}  // namespace

int ParseDecimal(std::string_view text) {
    size_t i = 0;
    // Skips leading spaces and the characters \t through \r.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping at INT_MAX + 1 keeps the running value from overflowing and still lets
        // "-2147483648" reach INT_MIN.
        if (magnitude > int64_t{INT_MAX} + 1) magnitude = int64_t{INT_MAX} + 1;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Only a positive value can exceed INT_MAX: "99999999999" gives INT_MAX and "-99999999999"
    // gives INT_MIN, while text with no digits gives 0.
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

void OConfig::Parse(const std::string& text) {
    // Earlier entries are cleared; on a syntax error the entries read before it remain, and status
    // becomes kConfigFailed.
    values.clear();
    ConfigReader reader(text, &values);
    status = reader.Run() ? kConfigOk : kConfigFailed;
}

std::string OConfig::Serialize() const {
    std::string out;
    std::vector<std::string_view> previous_blocks;
    // std::map iterates keys in sorted order, so all keys under one prefix such as "a.b." are
    // adjacent and each block is opened only once.
    for (const auto& [key, value] : values) {
        std::vector<std::string_view> blocks = SplitDots(key);
        const std::string_view leaf = blocks.back();
        blocks.pop_back();

        // Counts the leading block names this key shares with the previous one.
        size_t common = 0;
        while (common < blocks.size() && common < previous_blocks.size() &&
               blocks[common] == previous_blocks[common]) {
            ++common;
        }
        // Example: when "a.c.y" follows "a.b.x", common is 1, so block b closes with one tab and
        // then c opens at depth 1.
        CloseBlocks(&out, previous_blocks.size(), common);
        for (size_t depth = common; depth < blocks.size(); ++depth) {
            out.append(depth, '\t');
            out.append(blocks[depth]);
            out.append(" = {\n");
        }
        out.append(blocks.size(), '\t');
        out.append(leaf);
        // Values are written as stored, so strings and matrices keep their quotes and brackets and
        // Parse reads them back the same way.
        out.push_back('=');
        out.append(value);
        out.push_back('\n');
        previous_blocks = std::move(blocks);
    }
    // Closes every block still open after the last key.
    CloseBlocks(&out, previous_blocks.size(), 0);
    return out;
}

int OConfig::GetInt(const std::string& key, int fallback) {
    const auto found = values.find(key);
    if (found == values.end()) {
        // A missing key sets status to failed, so a caller can tell a fallback from a stored
        // value.
        status = kConfigFailed;
        return fallback;
    }
    status = kConfigOk;
    const std::string_view text = found->second;
    // Only a lowercase "0x" selects hex; "0X12" goes to ParseDecimal and reads as 0.
    if (text.starts_with("0x")) return ParseHex(text.substr(2));
    return ParseDecimal(text);
}

void OConfig::SetInt(const std::string& key, int value) {
    // Stored as decimal text, which ParseDecimal reads back.
    values[key] = std::to_string(value);
}

std::string OConfig::GetString(const std::string& key, const char* fallback) {
    const auto found = values.find(key);
    if (found == values.end()) {
        status = kConfigFailed;
        // A null fallback gives an empty string.
        return fallback ? fallback : "";
    }
    status = kConfigOk;
    const std::string& raw = found->second;
    // The first and last characters are taken as the quotes and dropped, and a value shorter than
    // two characters gives an empty string.
    if (raw.size() < 2) return "";
    std::string text;
    text.reserve(raw.size() - 2);
    const size_t end = raw.size() - 1;
    for (size_t i = 1; i < end; ++i) {
        char c = raw[i];
        // An escape needs a character after the backslash inside the quotes, so a backslash right
        // before the closing quote is kept as it is.
        if (c == '\\' && i + 1 < end) {
            switch (raw[i + 1]) {
                case '"':
                    c = '"';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case '0':
                    c = '\0';
                    break;
                case '\\':
                    c = '\\';
                    break;
                default:
                    // An unknown escape keeps the backslash, and the next character is then read
                    // on its own, so \q stays \q.
                    text.push_back(c);
                    continue;
            }
            // Skips the escaped character that was just consumed.
            ++i;
        }
        text.push_back(c);
    }
    return text;
}

void OConfig::SetString(const std::string& key, const std::string& text) {
    // Escapes exactly the characters that GetString unescapes, so GetString returns this text
    // unchanged.
    std::string value = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                value.append("\\\"");
                break;
            case '\t':
                value.append("\\t");
                break;
            case '\n':
                value.append("\\n");
                break;
            case '\0':
                value.append("\\0");
                break;
            case '\\':
                value.append("\\\\");
                break;
            default:
                value.push_back(c);
                break;
        }
    }
    value.push_back('"');
    values[key] = std::move(value);
}

std::string OConfig::GetMatrix(const std::string& key, int* width, int* height, char separator,
                               const char* fallback) {
    const auto found = values.find(key);
    if (found == values.end()) {
        status = kConfigFailed;
        *height = 1;
        // For a missing key, the fallback is returned as a single row that includes its
        // terminating zero byte, so the width is its length plus one.
        const std::string text = fallback ? fallback : "";
        *width = static_cast<int>(text.size()) + 1;
        return std::string(text.c_str(), text.size() + 1);
    }
    status = kConfigOk;

    std::string_view inner = found->second;
    // Removes the outer braces when they are present, and each "]" then ends a row.
    if (inner.starts_with('{')) inner.remove_prefix(1);
    if (inner.ends_with('}')) inner.remove_suffix(1);

    std::vector<std::string> rows(1);
    bool row_started = false;
    for (const char c : inner) {
        // Separators are dropped, so a separator character can never be part of the data.
        if (c == separator) continue;
        if (c == ']') {
            rows.emplace_back();
            row_started = false;
            continue;
        }
        // Only a "[" at the start of a row counts as a bracket, and one anywhere else is kept as
        // data.
        if (c == '[' && !row_started) {
            row_started = true;
            continue;
        }
        row_started = true;
        rows.back().push_back(c);
    }
    // Text after the last "]" forms a row only when there is some.
    if (rows.back().empty()) rows.pop_back();

    // Short rows are padded with the separator to the longest row, giving a width × height block
    // without a terminator; for example, "{[a,b][c]}" with ',' gives width 2, height 2 and "abc,".
    size_t longest = 0;
    for (const std::string& row : rows)
        longest = std::max(longest, row.size());
    std::string block;
    block.reserve(longest * rows.size());
    for (const std::string& row : rows) {
        block.append(row);
        block.append(longest - row.size(), separator);
    }
    *width = static_cast<int>(longest);
    *height = static_cast<int>(rows.size());
    return block;
}

void OConfig::SetMatrix(const std::string& key, const char* data, int row_length, int row_count,
                        char separator) {
    // For a 2 × 2 block "abcd" with ',', this writes "{[a,b][c,d]}"; data is read row by row,
    // row_length characters per row.
    std::string value = "{";
    for (int row = 0; row < row_count; ++row) {
        value.push_back('[');
        for (int column = 0; column < row_length; ++column) {
            if (column > 0) value.push_back(separator);
            value.push_back(data[static_cast<size_t>(row) * row_length + column]);
        }
        value.push_back(']');
    }
    value.push_back('}');
    values[key] = std::move(value);
}
