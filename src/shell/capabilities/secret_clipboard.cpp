// Copying a secret: marked for clipboard managers so they keep no history of it, never handed
// to a clipboard manager on exit, and cleared later only if the clipboard still holds it.
#include <openssl/crypto.h>

#include <map>
#include <string>

#include "shell/capabilities/capabilities.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

enum TargetInfo : guint { text_target = 1, password_manager_hint = 2 };

constexpr const char* password_manager_hint_target = "x-kde-passwordManagerHint";

GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// The only copy of the secret this process holds: what the clipboard serves while we own it.
struct OwnedSecret {
    std::string text;
    ~OwnedSecret() { OPENSSL_cleanse(text.data(), text.size()); }
};

bool secret_owned = false;

void serve(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data) {
    const auto* secret = static_cast<const OwnedSecret*>(data);
    if (info == password_manager_hint) {
        static const char secret_hint[] = "secret";
        gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                               reinterpret_cast<const guchar*>(secret_hint), sizeof secret_hint - 1);
        return;
    }
    gtk_selection_data_set_text(selection, secret->text.c_str(), static_cast<gint>(secret->text.size()));
}

void forget(GtkClipboard*, gpointer data) {
    secret_owned = false;
    delete static_cast<OwnedSecret*>(data);
}

bool own_secret(const std::string& text) {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, text_target);
    gtk_target_list_add(list, gdk_atom_intern_static_string(password_manager_hint_target), 0, password_manager_hint);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    auto* secret = new OwnedSecret{text};
    bool taken = gtk_clipboard_set_with_data(clipboard(), targets, static_cast<guint>(count), serve, forget, secret);
    gtk_target_table_free(targets, count);
    if (!taken) delete secret;
    // Set after the call: taking the clipboard over from ourselves runs `forget` for the old one.
    if (taken) secret_owned = true;
    return taken;
}

// A keyed digest stands in for the value until the compare: the process keeps no second
// copy of the secret, and the digest alone does not give it away.
class Fingerprints {
public:
    Fingerprints() {
        for (auto& byte : key_) byte = static_cast<guchar>(g_random_int_range(0, 256));
    }
    std::string of(const std::string& text) const {
        gchar* digest = g_compute_hmac_for_data(G_CHECKSUM_SHA256, key_, sizeof key_,
                                                reinterpret_cast<const guchar*>(text.data()), text.size());
        std::string result(digest);
        g_free(digest);
        return result;
    }

private:
    guchar key_[32];
};

const Fingerprints& fingerprints() {
    static const Fingerprints instance;
    return instance;
}

// Token → fingerprint of the secret written under it; each is used by one compare at most.
std::map<std::string, std::string>& pending() {
    static std::map<std::string, std::string> tokens;
    return tokens;
}

void clear_clipboard() {
    if (secret_owned) {
        gtk_clipboard_clear(clipboard());
        return;
    }
    // A clipboard manager took the value over: replace it with nothing.
    gtk_clipboard_set_text(clipboard(), "", 0);
}

struct PendingCompare {
    std::string fingerprint;
    Reply reply;
};

void compare_and_clear(GtkClipboard*, const gchar* text, gpointer data) {
    auto* compare = static_cast<PendingCompare*>(data);
    bool same = text && fingerprints().of(text) == compare->fingerprint;
    if (same) clear_clipboard();
    compare->reply(Json(same));
    delete compare;
}

}  // namespace

void register_secret_clipboard_capabilities(ShellContext& context) {
    // Answers a token for the later compare; the page never needs to keep the value.
    context.dispatcher.register_handler("shell.clipboard.writeSecret", [](const Json& args, Reply reply) {
        auto text = string_member(args, "text", "shell.clipboard.writeSecret");
        if (!text) return reply(fail(text.error()));
        if (!own_secret(text.value())) return reply(fail("Failed to write the clipboard"));
        gchar* token = g_uuid_string_random();
        std::string key(token);
        g_free(token);
        pending()[key] = fingerprints().of(text.value());
        OPENSSL_cleanse(text.value().data(), text.value().size());
        reply(Json(key));
    });
    // True when the clipboard still held that secret and was cleared; false when it holds
    // anything else (left alone) or the token is unknown.
    context.dispatcher.register_handler("shell.clipboard.clearSecret", [](const Json& args, Reply reply) {
        auto token = string_member(args, "token", "shell.clipboard.clearSecret");
        if (!token) return reply(fail(token.error()));
        auto found = pending().find(token.value());
        if (found == pending().end()) return reply(Json(false));
        auto* compare = new PendingCompare{found->second, std::move(reply)};
        pending().erase(found);
        gtk_clipboard_request_text(clipboard(), compare_and_clear, compare);
    });
}

}  // namespace tessera::shell
