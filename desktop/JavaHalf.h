// The desktop's stand-in for the phone app's Java half: the static methods of
// "com/quillmoor/vesper/Vesper" that the game calls (share sheet and game services), registered
// with the engine's Java-call seam under their exact names and signatures.
#pragma once

namespace desktop {

class JavaHalf {
public:
    static constexpr const char* kClassPath = "com/quillmoor/vesper/Vesper";

    // Registers every method; installing again replaces them. Main thread, before the game
    // launches.
    static void install();
    // Takes every method away again (the game's calls become no-ops).
    static void uninstall();
};

// What the desktop program calls at start-up.
inline void installJavaHalf() { JavaHalf::install(); }

}  // namespace desktop
