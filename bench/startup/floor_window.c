/* The floor for the start-up benchmark: a bare WebKitGTK window of the same size loading a
 * blank page, printing "page ready" when the load finishes.
 * With --input KEYTIMES_JS it shows one focused text field instead, runs the key-timing script
 * (keyTimes.js) and prints each new list of key → painted times ("keys [...]") it reports. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
    (void)view;
    (void)data;
    if (event != WEBKIT_LOAD_FINISHED) return;
    printf("page ready\n");
    fflush(stdout);
}

static void on_title(WebKitWebView *view, GParamSpec *spec, gpointer data) {
    (void)spec;
    (void)data;
    const char *title = webkit_web_view_get_title(view);
    if (!title || strncmp(title, "keys ", 5) != 0) return;
    printf("%s\n", title);
    fflush(stdout);
}

static char *input_page(const char *script_path) {
    char *script = NULL;
    if (!g_file_get_contents(script_path, &script, NULL, NULL)) return NULL;
    char *page = g_strdup_printf(
        "<!doctype html><html><body style=\"margin:40px\">"
        "<input autofocus style=\"font-size:15px;height:46px;width:400px\">"
        "<script>window.__keyTimesToTitle = true;\n%s</script></body></html>",
        script);
    g_free(script);
    return page;
}

int main(int argc, char **argv) {
    gtk_init(&argc, &argv);
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1200, 750);
    GtkWidget *view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    if (argc == 3 && strcmp(argv[1], "--input") == 0) {
        char *page = input_page(argv[2]);
        if (!page) {
            fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        g_signal_connect(view, "notify::title", G_CALLBACK(on_title), NULL);
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page, "about:blank");
        g_free(page);
    } else {
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "about:blank");
    }
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
