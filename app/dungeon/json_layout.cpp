#include "app/dungeon/json_layout.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace dungeon_tool {

namespace {

/// One value kept on one line, put together on the stack and appended to the text at once:
/// a layout has hundreds of thousands of them. It holds the longest of ours, a rectangle of
/// four 32-bit numbers, with room to spare.
class LineText {
  public:
    /// A text known when compiling, copied without a call.
    template <std::size_t Size>
    void add(const char (&text)[Size]) {
        static_assert(Size - 1 <= kCapacity);
        assert(Size - 1 <= static_cast<std::size_t>(std::end(buffer_) - end_));
        std::memcpy(end_, text, Size - 1);
        end_ += Size - 1;
    }
    void add(std::string_view text) {
        assert(text.size() <= static_cast<std::size_t>(std::end(buffer_) - end_));
        end_ = std::copy(text.begin(), text.end(), end_);
    }
    /// An integer, or the shortest text that reads back as the same float.
    template <typename Number>
    requires std::is_arithmetic_v<Number>
    void add(Number value) { end_ = std::to_chars(end_, std::end(buffer_), value).ptr; }
    /// A grid coordinate; most are below 10000, which are written two digits at a time.
    void add(std::int32_t value) {
        if (value < 0 || value >= 10000) {
            end_ = std::to_chars(end_, std::end(buffer_), value).ptr;
            return;
        }
        const int high = value / 100;
        const int low = value % 100;
        if (high == 0) {
            end_ = low < 10 ? addDigit(low) : addDigitPair(low);
            return;
        }
        end_ = high < 10 ? addDigit(high) : addDigitPair(high);
        end_ = addDigitPair(low);
    }
    std::string_view text() const { return {buffer_, static_cast<std::size_t>(end_ - buffer_)}; }

  private:
    static constexpr std::size_t kCapacity = 160;
    static constexpr char kDigitPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";

    char* addDigit(int digit) {
        *end_ = static_cast<char>('0' + digit);
        return end_ + 1;
    }
    char* addDigitPair(int pair) {
        std::memcpy(end_, kDigitPairs + 2 * pair, 2);
        return end_ + 2;
    }

    char buffer_[kCapacity];
    char* end_ = buffer_;
};

/// Appends JSON with two-space indentation. Every key is one of ours, so no escaping is needed.
/// Given a stream, it hands the text over in pieces as it goes instead of keeping it all.
class JsonText {
  public:
    JsonText() = default;
    explicit JsonText(std::ostream& out) : out_(&out) { text_.reserve(2 * kPieceBytes); }

    void key(std::string_view name) {
        separate();
        indent();
        text_ += '"';
        text_ += name;
        text_ += "\": ";
        afterKey_ = true;
    }

    void integer(std::int64_t value) { number(value); }
    void unsignedNumber(std::uint64_t value) { number(value); }
    void fraction(float value) { number(value); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    /// A value kept on one line, which `write` puts as JSON into the LineText it is given.
    template <typename Write>
    void inlineValue(Write&& write) {
        LineText line;
        write(line);
        beginValue();
        text_ += line.text();
        needsComma_ = true;
        if (out_ != nullptr && text_.size() >= kPieceBytes) {
            handOver();
        }
    }

    void reserve(std::size_t bytes) { text_.reserve(bytes); }

    std::string finish() && {
        text_ += '\n';
        return std::move(text_);
    }

    /// Writes what is left to the stream.
    void finishInto() && {
        text_ += '\n';
        handOver();
    }

  private:
    static constexpr std::size_t kPieceBytes = 64 * 1024;

    void handOver() {
        out_->write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

    template <typename Number>
    void number(Number value) {
        inlineValue([value](LineText& line) { line.add(value); });
    }
    void separate() {
        if (needsComma_) {
            text_ += ',';
        }
        if (depth_ > 0) {
            text_ += '\n';
        }
        needsComma_ = false;
        empty_ = false;
    }
    void indent() { text_.append(static_cast<std::size_t>(2 * depth_), ' '); }

    /// Values inside arrays start their own line; values after a key follow it.
    void beginValue() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        separate();
        indent();
    }
    void open(char bracket) {
        beginValue();
        text_ += bracket;
        ++depth_;
        empty_ = true;
        needsComma_ = false;
    }
    void close(char bracket) {
        --depth_;
        if (!empty_) {
            text_ += '\n';
            indent();
        }
        text_ += bracket;
        needsComma_ = true;
        empty_ = false;
    }

    std::ostream* out_ = nullptr;  ///< where the text goes piece by piece, if anywhere
    std::string text_;
    int depth_ = 0;
    bool needsComma_ = false;
    bool afterKey_ = false;
    bool empty_ = false;  ///< the innermost open bracket has no member yet
};

/// Adds {"x": 3, "y": 4}, with the second key ("y" or "z") named as given.
void addPoint(LineText& line, std::int32_t x, char secondKey, std::int32_t second) {
    line.add("{\"x\": ");
    line.add(x);
    const char separator[] = {',', ' ', '"', secondKey, '"', ':', ' ', '\0'};
    line.add(separator);
    line.add(second);
    line.add("}");
}

void writeParameters(JsonText& json, const LayoutParameters& p) {
    const auto integer = [&json](std::string_view name, std::int32_t value) {
        json.key(name);
        json.integer(value);
    };
    const auto fraction = [&json](std::string_view name, float value) {
        json.key(name);
        json.fraction(value);
    };
    json.key("parameters");
    json.beginObject();
    integer("dungeonWidth", p.dungeonWidth);
    integer("dungeonLength", p.dungeonLength);
    integer("maxIterations", p.maxIterations);
    integer("roomWidthMin", p.roomWidthMin);
    integer("roomLengthMin", p.roomLengthMin);
    fraction("roomBottomCornerModifier", p.roomBottomCornerModifier);
    fraction("roomTopCornerMidifier", p.roomTopCornerMidifier);
    integer("roomOffset", p.roomOffset);
    integer("corridorWidth", p.corridorWidth);
    json.endObject();
}

void writeFloors(JsonText& json, std::string_view name, const std::vector<FloorRectangle>& floors) {
    json.key(name);
    json.beginArray();
    for (const FloorRectangle& floor : floors) {
        json.inlineValue([&floor](LineText& line) {
            line.add("{\"bottomLeft\": ");
            addPoint(line, floor.left, 'y', floor.bottom);
            line.add(", \"topRight\": ");
            addPoint(line, floor.right, 'y', floor.top);
            line.add("}");
        });
    }
    json.endArray();
}

void writeSteps(JsonText& json, std::string_view name, const std::vector<level::GridPoint>& steps) {
    json.key(name);
    json.beginArray();
    for (const level::GridPoint step : steps) {
        json.inlineValue([step](LineText& line) { addPoint(line, step.x, 'z', step.z); });
    }
    json.endArray();
}

/// The whole document into json, which was made for it.
void writeDocument(JsonText& json, const CollectedLayout& layout) {
    json.beginObject();
    writeParameters(json, layout.parameters);
    json.key("seed");
    json.unsignedNumber(layout.seed);
    writeFloors(json, "rooms", layout.rooms);
    writeFloors(json, "corridors", layout.corridors);
    if (layout.walls) {
        json.key("walls");
        json.beginObject();
        writeSteps(json, "horizontal", layout.walls->horizontalWalls);
        writeSteps(json, "vertical", layout.walls->verticalWalls);
        json.endObject();
        json.key("doorways");
        json.beginObject();
        writeSteps(json, "horizontal", layout.walls->horizontalDoorways);
        writeSteps(json, "vertical", layout.walls->verticalDoorways);
        json.endObject();
    }
    json.endObject();
}

}  // namespace

std::string renderJson(const CollectedLayout& layout) {
    // Room and corridor lines take under 80 bytes each at the largest sizes, step lines under
    // 40; one allocation up front spares the copies of a growing text.
    constexpr std::size_t kFloorBytes = 80;
    constexpr std::size_t kStepBytes = 40;
    std::size_t steps = 0;
    if (layout.walls) {
        steps = layout.walls->horizontalWalls.size() + layout.walls->verticalWalls.size() +
                layout.walls->horizontalDoorways.size() + layout.walls->verticalDoorways.size();
    }
    JsonText json;
    json.reserve(1024 + kFloorBytes * (layout.rooms.size() + layout.corridors.size()) +
                 kStepBytes * steps);
    writeDocument(json, layout);
    return std::move(json).finish();
}

void writeJson(const CollectedLayout& layout, std::ostream& out) {
    JsonText json(out);
    writeDocument(json, layout);
    std::move(json).finishInto();
}

}  // namespace dungeon_tool
