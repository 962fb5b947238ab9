/*
 * Stores, looks up and removes keys in the desktop's Secret Service, and asks whether its default
 * collection is locked. Every request is an asynchronous GLib call made to look synchronous: a
 * lambda starts it, run_with_deadline turns a private main context until it answers or time runs
 * out, and a second lambda extracts the value or the error. Entries are found by two attributes, a
 * fixed service name and the caller's account. The lock query goes over D-Bus directly, in three
 * such calls.
 */
#include "security/secret_service.hpp"

#include <libsecret/secret.h>

#include <functional>
#include <memory>

namespace tessera::security::secret_service {

namespace {

// Written into each entry and matched on each lookup, so entries stored under another value would
// no longer be found.
constexpr const char* kServiceName = "quillnest";
constexpr const char* kLabel = "Tessera workspace key";
// A call that ignores its cancellation is abandoned this long after the deadline.
constexpr std::chrono::milliseconds kGrace{1000};

// The flag makes searches compare attributes only, so an entry with the same service and account
// matches whatever schema name it was stored under. The static object keeps the returned pointer
// valid for the whole run.
const SecretSchema* schema() {
    static const SecretSchema value = {
        "com.ombrel.tessera.WorkspaceKey",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &value;
}

// The table has no destroy functions and only borrows its strings, so `account` must outlive it.
// The caller releases the table.
GHashTable* attributes_for(const std::string& account) {
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>(kServiceName));
    g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>(account.c_str()));
    return attributes;
}

// Shared between the waiting loop and its callbacks: on_complete fills `result`, on_give_up sets
// `gave_up`, and either one ends the loop.
struct Completion {
    GAsyncResult* result = nullptr;
    bool gave_up = false;
};

void on_complete(GObject*, GAsyncResult* result, gpointer data) {
    // GLib lends the result only for the duration of the callback, so a reference is taken here;
    // it ends up with the ResultPtr in call().
    static_cast<Completion*>(data)->result = G_ASYNC_RESULT(g_object_ref(result));
}

// Only asks for cancellation. The loop keeps running, since a cancelled call normally still
// completes, with a "cancelled" error.
gboolean on_deadline(gpointer cancellable) {
    g_cancellable_cancel(G_CANCELLABLE(cancellable));
    return G_SOURCE_REMOVE;
}

gboolean on_give_up(gpointer data) {
    static_cast<Completion*>(data)->gave_up = true;
    return G_SOURCE_REMOVE;
}

// The context holds its own reference to the source; the one returned belongs to the caller, who
// must destroy and unref it. `destroy` releases `data` when the source goes.
GSource* attach_timer(GMainContext* context, std::chrono::milliseconds after, GSourceFunc function, gpointer data,
                      GDestroyNotify destroy) {
    GSource* source = g_timeout_source_new(static_cast<guint>(after.count()));
    g_source_set_callback(source, function, data, destroy);
    g_source_attach(source, context);
    return source;
}

// Runs one asynchronous call on a private main context until it completes or its deadline
// passes (then it is cancelled). No thread is involved, and the window's own main loop is
// not re-entered. Returns the call's result, or nullptr when it never completed.
using Start = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;
GAsyncResult* run_with_deadline(const Start& start) {
    GMainContext* context = g_main_context_new();
    // Has to precede start(): GLib delivers an asynchronous call's callback to the context that
    // was the thread's default when the call began.
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    // Owned here unless the call is abandoned: then its callback may still write to it.
    auto* completion = new Completion;

    start(cancellable, on_complete, completion);
    // The timer holds its own reference to the cancellable, given back through g_object_unref when
    // the source is destroyed.
    GSource* deadline = attach_timer(context, kDeadline, on_deadline, g_object_ref(cancellable), g_object_unref);
    // The second stage: if cancelling at kDeadline brings no answer, this ends the wait one second
    // later.
    GSource* give_up = attach_timer(context, kDeadline + kGrace, on_give_up, completion, nullptr);
    while (completion->result == nullptr && !completion->gave_up) g_main_context_iteration(context, TRUE);

    // Both timers go before `completion` can be deleted, so on_give_up cannot write to freed
    // memory. Destroying a timer that already fired does no harm.
    g_source_destroy(deadline);
    g_source_unref(deadline);
    g_source_destroy(give_up);
    g_source_unref(give_up);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    g_object_unref(cancellable);

    GAsyncResult* result = completion->result;
    if (result != nullptr) delete completion;
    return result;
}

using ResultPtr = std::unique_ptr<GAsyncResult, decltype(&g_object_unref)>;
using ErrorPtr = std::unique_ptr<GError, decltype(&g_error_free)>;

std::string timed_out() {
    return "the Secret Service did not answer within " + std::to_string(kDeadline.count() / 1000) + " seconds";
}

// The cancellable never leaves run_with_deadline except to the call it guards, and only the
// deadline timer cancels it, so "cancelled" is reported as a timeout.
std::string describe(GError* error) {
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return timed_out();
    return error->message;
}

// Runs `start` and hands its result to `finish`; failures become their description.
template <class Finish>
auto call(const Start& start, Finish finish) -> Result<decltype(finish(nullptr, nullptr))> {
    ResultPtr result(run_with_deadline(start), g_object_unref);
    // No result at all means that even the cancellation went unanswered.
    if (!result) return fail(timed_out());
    GError* raw_error = nullptr;
    auto value = finish(result.get(), &raw_error);
    // The error pointer decides, not the value: a null or false value without an error is a valid
    // answer that the caller interprets.
    if (raw_error != nullptr) {
        ErrorPtr error(raw_error, g_error_free);
        return fail(describe(error.get()));
    }
    return value;
}

}  // namespace

// Three outcomes: a failure when the service could not be asked, an empty optional when nothing
// matched, otherwise the secret.
Result<std::optional<std::string>> lookup(const std::string& account) {
    auto found = call(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            GHashTable* attributes = attributes_for(account);
            secret_password_lookupv(schema(), attributes, cancellable, done, data);
            g_hash_table_unref(attributes);
        },
        [](GAsyncResult* result, GError** error) { return secret_password_lookup_finish(result, error); });
    if (!found) return fail(found.error());
    if (found.value() == nullptr) return std::optional<std::string>{};
    std::string secret = found.value();
    // libsecret allocated this string, so its own function must release it, which also clears the
    // memory; the copy above is what lives on.
    secret_password_free(found.value());
    return std::optional<std::string>{std::move(secret)};
}

// Storing again under the same account updates the existing entry, because the attributes match.
Result<void> store(const std::string& account, const std::string& secret) {
    auto stored = call(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            GHashTable* attributes = attributes_for(account);
            secret_password_storev(schema(), attributes, SECRET_COLLECTION_DEFAULT, kLabel, secret.c_str(), cancellable,
                                   done, data);
            g_hash_table_unref(attributes);
        },
        [](GAsyncResult* result, GError** error) { return secret_password_store_finish(result, error); });
    if (!stored) return fail(stored.error());
    // A false answer without an error is still a failure, so success here means that the entry was
    // stored.
    if (!stored.value()) return fail("the Secret Service did not store the entry");
    return {};
}

Result<bool> remove(const std::string& account) {
    auto removed = call(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            GHashTable* attributes = attributes_for(account);
            secret_password_clearv(schema(), attributes, cancellable, done, data);
            g_hash_table_unref(attributes);
        },
        [](GAsyncResult* result, GError** error) { return secret_password_clear_finish(result, error); });
    if (!removed) return fail(removed.error());
    // False means that no entry matched, which is not a failure.
    return removed.value() != FALSE;
}

// Connects to the session bus, resolves the "default" alias to a collection path, then reads that
// collection's Locked property. Each step has its own deadline, so a silent service can hold the
// caller for several of them in a row.
Result<bool> default_collection_locked() {
    auto connection = call(
        [](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            g_bus_get(G_BUS_TYPE_SESSION, cancellable, done, data);
        },
        [](GAsyncResult* result, GError** error) { return g_bus_get_finish(result, error); });
    if (!connection) return fail(connection.error());
    // Takes over the connection's reference; the lambda below borrows it, so it has to live until
    // the last call is done.
    std::unique_ptr<GDBusConnection, decltype(&g_object_unref)> bus(connection.value(), g_object_unref);

    auto dbus_call = [&](const char* path, const char* interface, const char* method, GVariant* parameters,
                         const GVariantType* reply) {
        return call(
            [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
                // The call consumes the floating `parameters`, so nobody unrefs them. Giving
                // `reply` makes GIO report an answer of another type as an error, which lets the
                // unpacking below rely on its format strings. The flag keeps the question from
                // launching a service that is not running.
                g_dbus_connection_call(bus.get(), "org.freedesktop.secrets", path, interface, method, parameters, reply,
                                       G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, cancellable, done, data);
            },
            [&](GAsyncResult* result, GError** error) { return g_dbus_connection_call_finish(bus.get(), result, error); });
    };

    auto alias = dbus_call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "ReadAlias",
                           g_variant_new("(s)", "default"), G_VARIANT_TYPE("(o)"));
    if (!alias) return fail(alias.error());
    const gchar* path = nullptr;
    g_variant_get(alias.value(), "(&o)", &path);
    // "&o" only borrows the path from the variant, so it is copied before the variant is released.
    const std::string collection = path;
    g_variant_unref(alias.value());
    if (collection == "/") return false;  // no default collection: nothing there to be hidden

    auto locked = dbus_call(collection.c_str(), "org.freedesktop.DBus.Properties", "Get",
                            g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Locked"), G_VARIANT_TYPE("(v)"));
    if (!locked) return fail(locked.error());
    GVariant* value = nullptr;
    // "v" hands out the inner value with a reference of its own, hence two unrefs below.
    g_variant_get(locked.value(), "(v)", &value);
    // A property that is not a boolean counts as unlocked; the type is tested first because
    // reading another type as a boolean is invalid.
    const bool is_locked = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(locked.value());
    return is_locked;
}

}  // namespace tessera::security::secret_service
