#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct yajl_handle_t;

namespace tessera::storage {

// Checks JSON text as it arrives in pieces, so a large document is checked while the rest of it
// is still being made. It vouches only for text check_json accepts: yajl reads the grammar, and
// what yajl lets through that check_json refuses (bytes that are not UTF-8, escapes of lone
// surrogates, numbers beyond a double, vertical tab and form feed as white space) leaves the
// text undecided, for check_json to judge whole. A NUL anywhere leaves it undecided too, and so
// does a text that is not an object or an array: its end is where the last bracket closes,
// and yajl lets an unfinished token after the end pass.
class JsonStreamCheck {
public:
    JsonStreamCheck();
    ~JsonStreamCheck();
    JsonStreamCheck(const JsonStreamCheck&) = delete;
    JsonStreamCheck& operator=(const JsonStreamCheck&) = delete;

    void add(std::string_view piece);
    // Once the last piece is in: true when the pieces make JSON as check_json reads it, false
    // when only check_json can tell.
    bool accepts();

private:
    static int on_number(void* check, const char* text, std::size_t length);
    static int on_open(void* check);
    static int on_close(void* check);
    yajl_handle_t* new_parser();
    void add_utf8(std::string_view piece);
    void add_escapes(std::string_view piece);
    void add_outside_value(std::string_view piece);

    std::unique_ptr<yajl_handle_t, void (*)(yajl_handle_t*)> parser_;
    std::string utf8_carry_;   // a sequence the last piece ended inside of
    std::string escape_tail_;  // the last bytes so far, for an escape cut between two pieces
    bool undecided_ = false;
    bool begun_ = false;                  // the value's first bracket has come
    std::size_t depth_ = 0;
    std::optional<std::size_t> ended_at_;  // where in the piece being read the value ended
    bool ended_ = false;
};

}  // namespace tessera::storage
