// The Spanish words of the interface, keyed by the English text the code holds. A key with "{}"
// is a pattern: each "{}" stands for a run of characters (a number, a name), carried over to the
// same place of the Spanish words, and itself translated when the table knows it.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/comfort/comfort.h"

namespace murkle {
namespace {

struct Words {
    const char* english;
    const char* spanish;
};

#include "game/comfort/spanish_table.inc"

struct Pattern {
    std::vector<std::string> english, spanish;  // the literal pieces around each "{}"
};

std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", start)) {
        out.emplace_back(text.substr(start, at - start));
        start = at + 2;
    }
    out.emplace_back(text.substr(start));
    return out;
}

struct Table {
    std::unordered_map<std::string_view, std::string_view> exact;
    std::vector<Pattern> patterns;
    Table() {
        for (const Words& w : SpanishWords) {
            const std::string_view english = w.english;
            if (english.find("{}") == std::string_view::npos)
                exact.emplace(english, w.spanish);
            else
                patterns.push_back({Pieces(english), Pieces(w.spanish)});
        }
        // The pattern with the most fixed words is tried first ("Collect {} Coins" before
        // "Collect {}").
        std::stable_sort(patterns.begin(), patterns.end(),
                         [](const Pattern& a, const Pattern& b) { return Fixed(a) > Fixed(b); });
    }
    static size_t Fixed(const Pattern& p) {
        size_t n = 0;
        for (const std::string& piece : p.english)
            n += piece.size();
        return n;
    }
};

const Table& Shared() {
    static const Table table;
    return table;
}

// The runs between a pattern's pieces, or false when text does not have its shape.
bool Match(const std::vector<std::string>& pieces, std::string_view text,
           std::vector<std::string_view>& runs) {
    runs.clear();
    if (!text.starts_with(pieces.front())) return false;
    size_t at = pieces.front().size();
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        size_t next;
        if (i + 1 == pieces.size()) {
            if (text.size() < at + piece.size() || !text.ends_with(piece)) return false;
            next = text.size() - piece.size();
        } else {
            next = piece.empty() ? std::string_view::npos : text.find(piece, at + 1);
            if (next == std::string_view::npos) return false;
        }
        if (next <= at) return false;  // every run holds something
        runs.push_back(text.substr(at, next - at));
        at = next + piece.size();
    }
    return true;
}

}  // namespace

bool SpanishFor(std::string_view english, std::string& out) {
    const Table& table = Shared();
    if (const auto it = table.exact.find(english); it != table.exact.end()) {
        out = it->second;
        return true;
    }
    // Texts of several lines go line by line.
    if (const size_t nl = english.find('\n'); nl != std::string_view::npos) {
        std::string first, rest;
        if (!SpanishFor(english.substr(0, nl), first) || !SpanishFor(english.substr(nl + 1), rest))
            return false;
        out = first + "\n" + rest;
        return true;
    }
    std::vector<std::string_view> runs;
    for (const Pattern& p : table.patterns) {
        if (p.spanish.size() != p.english.size() || !Match(p.english, english, runs)) continue;
        out = p.spanish.front();
        for (size_t i = 0; i < runs.size(); ++i) {
            std::string run(runs[i]), words;
            out += SpanishFor(run, words) ? words : run;
            out += p.spanish[i + 1];
        }
        return true;
    }
    return false;
}

}  // namespace murkle
