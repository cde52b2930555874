// The Spanish table's look-up: exact texts, patterns carrying numbers and names (translated in
// turn), the most specific pattern first, texts of several lines, and English it does not know.
#include <gtest/gtest.h>

#include <string>

#include "game/comfort/comfort.h"

namespace murkle {
namespace {

TEST(Spanish, TextsPatternsAndLinesFindTheirWords) {
    struct Case {
        const char* english;
        const char* spanish;  // nullptr: not in the table
    };
    const Case cases[] = {
        {"Settings", "Ajustes"},
        {"Highscore: 420", "Récord: 420"},
        {"Collect 30 Coins", "Recoger 30 monedas"},  // before "Collect {}"
        {"Collect 5/5", "Recoger 5/5"},
        {"Rank Quest: Chase Rank 1", "Reto de rango: Acecho, rango 1"},
        {"+ Reward: New Item Available: Horns Antlers",
         "+ Premio: Nuevo objeto disponible: Astas de ciervo"},
        {"- Goal: Own 15 different types of Skulls.", "- Meta: Ten 15 calaveras distintas."},
        {"Child, Force method", "Crío, método Fuerza"},
        {"Sound\nMusic\n", "Sonido\nMúsica\n"},
        {"Murkle loves your touch:\n\u2022 Rub its belly in little circles.",
         "A Murkle le encantan tus mimos:\n\u2022 Frótale la barriga en circulitos."},
        {"Highscore: ", nullptr},  // a pattern's run is never empty
        {"Sound\nNo such line", nullptr},
        {"Something new", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        std::string out;
        EXPECT_EQ(SpanishFor(c.english, out), c.spanish != nullptr);
        if (c.spanish) {
            EXPECT_EQ(out, c.spanish);
        }
    }
}

}  // namespace
}  // namespace murkle
