// Loaded only into the private nested GNOME Shell of the desktop harness (lib/gnome.sh): GNOME
// Shell answers org.gnome.Shell.Eval only in its unsafe mode, and Eval is where the harness reads
// what Introspect leaves out (a window's place, full screen, the stacking order).
/* exported init */
function init() {
    return {
        enable() {
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
        },
    };
}
