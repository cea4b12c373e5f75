/*
 * Takes a command line through parsing, seed choice, generation and delivery, and turns each
 * outcome into an exit status. Bad options end the run before a seed is drawn or a layout made.
 * Messages go to err, so out carries just the layout or the usage text.
 */
#include "app/dungeon/dungeon_tool.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/dungeon/ascii_map.h"
#include "app/dungeon/collected_layout.h"
#include "app/dungeon/json_layout.h"
#include "app/dungeon/png_picture.h"
#include "app/dungeon/svg_picture.h"
#include "app/dungeon/tool_options.h"
#include "platform/files/atomic_file_write.h"
#include "platform/image/image_file.h"

namespace dungeon_tool {

namespace {

std::uint64_t drawSeed() {
    std::random_device entropy;
    // Two 32-bit draws fill the high and low halves; the first is widened before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t{entropy()} << 32) | entropy();
}

std::string renderText(const CollectedLayout& layout, OutputFormat format) {
    switch (format) {
        case OutputFormat::Json:
            return renderJson(layout);
        case OutputFormat::Svg:
            return renderSvg(layout);
        case OutputFormat::Ascii:
        // deliver handles Png before it calls renderText, so this case just keeps the switch
        // complete.
        case OutputFormat::Png:
            break;
    }
    return renderAsciiMap(layout);
}

/// Writes the rendered layout where the options say; returns the error line on failure.
std::optional<std::string> deliver(const ToolOptions& options, const CollectedLayout& layout,
                                   std::ostream& out) {
    // Png relies on the options naming an output file, as the name is dereferenced directly.
    if (options.format == OutputFormat::Png) {
        return writePng(*options.output, renderPicture(layout));
    }
    if (options.format == OutputFormat::Json && !options.output) {
        // A large layout's text runs to tens of megabytes: it goes out as it is made.
        writeJson(layout, out);
        out << std::flush;
        return std::nullopt;
    }
    // JSON bound for a file is built whole too, because writeFileAtomically takes the complete
    // text.
    const std::string text = renderText(layout, options.format);
    if (options.output) {
        return engine::writeFileAtomically(*options.output, text);
    }
    // Flushing brings a late write failure into the stream's state, which runDungeonTool tests
    // once deliver has returned.
    out << text << std::flush;
    return std::nullopt;
}

}  // namespace

int runDungeonTool(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err) {
    const ParsedOptions parsed = parseToolOptions(arguments);
    if (!parsed.options) {
        err << "dungeon: " << parsed.error << '\n';
        return kExitUsage;
    }
    const ToolOptions& options = *parsed.options;
    if (options.help) {
        out << usageText() << std::flush;
        return out ? kExitSuccess : kExitFailure;
    }
    const std::uint64_t seed = options.seed ? *options.seed : drawSeed();
    if (!options.seed) {
        err << "dungeon: seed " << seed << " (pass --seed " << seed
            << " to get this layout again)\n";
    }
    const CollectedLayout layout = collectLayout(options.layout, seed, options.walls);
    // An error returned here concerns the output file; a failed stream write returns nullopt and
    // is caught by the check of out below.
    if (const auto error = deliver(options, layout, out)) {
        err << "dungeon: --output: " << *error << '\n';
        return kExitUsage;
    }
    if (!out) {
        err << "dungeon: cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace dungeon_tool
