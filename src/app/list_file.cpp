// SPDX-License-Identifier: MIT
#include "app/list_file.h"

#include <cmath>
#include <optional>

#include "basic/numtext.h"

namespace app {

namespace {

// Sequential reading of the list: delimited items and whole lines, as the list is written.
class ListReader {
public:
    // Holds only a view, so the text must outlive the reader.
    explicit ListReader(std::string_view text) : m_text(text) {}

    int lineNumber() const { return m_line; }
    bool atEnd() const { return m_pos >= m_text.size(); }

    // A whole line without its line end (LF, CR LF or a lone CR).
    std::optional<std::string> line() {
        // Nothing left differs from a blank line, which gives an empty string; parseImageList
        // keeps that as an empty name.
        if (atEnd()) return std::nullopt;
        size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r') ++end;
        std::string result(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
        skipLineEnd();
        return result;
    }

    // One item ending at a comma or a line end; blanks around it dropped, quotes removed.
    std::optional<std::string> item() {
        while (!atEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
        if (atEnd()) return std::nullopt;
        std::string result;
        // Inside quotes a comma belongs to the item. Without a closing quote the item runs to the
        // end of the text.
        if (m_text[m_pos] == '"') {
            size_t close = m_text.find('"', m_pos + 1);
            if (close == std::string_view::npos) close = m_text.size();
            result = std::string(m_text.substr(m_pos + 1, close - m_pos - 1));
            // The limit matters when the closing quote is absent: close is then the text's size,
            // and one more would pass the end.
            m_pos = std::min(close + 1, m_text.size());
            while (!atEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
        } else {
            size_t end = m_pos;
            while (end < m_text.size() && m_text[end] != ',' && m_text[end] != '\n' &&
                   m_text[end] != '\r')
                ++end;
            result = std::string(m_text.substr(m_pos, end - m_pos));
            while (!result.empty() && (result.back() == ' ' || result.back() == '\t'))
                result.pop_back();
            m_pos = end;
        }
        // One delimiter is consumed with the item, so the next read starts after it: after the
        // count in "3\r\n" the reader stands on the first name.
        if (!atEnd() && m_text[m_pos] == ',') {
            ++m_pos;
        } else {
            skipLineEnd();
        }
        return result;
    }

private:
    void skipLineEnd() {
        if (atEnd()) return;
        // CR and LF are taken together, so a CR LF pair counts as one line.
        if (m_text[m_pos] == '\r') ++m_pos;
        if (!atEnd() && m_text[m_pos] == '\n') ++m_pos;
        ++m_line;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_line = 1;
};

using basic::ProblemKind;

basic::Problem refused(ProblemKind kind, std::string text = {}, double number = 0,
                       std::vector<double> figures = {}) {
    return {kind, {}, {}, std::move(text), number, std::move(figures)};
}

}  // namespace

basic::Expected<ImageList> parseImageList(std::string_view content, int maxImages) {
    ListReader reader(content);
    auto countText = reader.item();
    if (!countText) return refused(ProblemKind::ListEmpty);
    auto count = basic::parseNumber(*countText);
    if (!count) return refused(ProblemKind::ListCountNotANumber, *countText);
    // A NaN is refused here too, since it never equals its own floor.
    if (*count != std::floor(*count) || *count < 1)
        return refused(ProblemKind::ListCountNotWhole, *countText);
    // Compared as a double before the cast below, so a huge count is refused rather than
    // overflowing an int.
    if (*count > maxImages) return refused(ProblemKind::ListCountTooLarge, *countText, maxImages);

    ImageList list;
    list.count = static_cast<int>(*count);
    for (int i = 0; i < list.count; ++i) {
        const int lineNo = reader.lineNumber();
        // Names are read as whole lines, not items, so commas, quotes and blanks in a file name
        // survive.
        auto name = reader.line();
        if (!name) return refused(ProblemKind::ListEndsInNames, *countText, lineNo, {double(i)});
        list.names.push_back(*name);
    }
    auto length = reader.item();
    if (!length) return refused(ProblemKind::ListEndsBeforeLength);
    auto duration = reader.item();
    if (!duration) return refused(ProblemKind::ListEndsBeforeDuration);
    // Kept as text and not checked as numbers here, so a list with an unreadable length or
    // duration is still accepted.
    list.lengthText = *length;
    list.durationText = *duration;
    return list;
}

}  // namespace app
