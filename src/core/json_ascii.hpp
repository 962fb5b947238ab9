#pragma once
#include <string>
#include <string_view>

namespace tessera {

// Makes the text ASCII: every character beyond ASCII written as a JSON escape (\u00e9; a
// surrogate pair beyond U+FFFF), a leading byte order mark dropped. JSON.parse reads it exactly
// as it reads the text decoded as UTF-8: inside a string an escape means its character, and
// anywhere else either form is an error. The page keeps an ASCII text as one byte per
// character, and takes it several times faster than UTF-8 text that holds a single character
// beyond Latin-1, which becomes two bytes per character.
// Leaves the text as it is, answering false, where the two could be read differently:
// malformed UTF-8 (a decoder replaces it), a character right after a backslash that escapes it
// (its escape would end the backslash's escape and make a string of it), a second byte order
// mark after the first (the page drops that one too).
bool make_json_text_ascii(std::string& text);

// Whether every byte of `text` is ASCII: such text is its own ASCII form.
bool is_ascii_text(std::string_view text);

}  // namespace tessera
