#pragma once
// How this run was started: inside the editor (our development mode, --editor) and/or as a development
// build (--dev, or any debug build). Set once by the application at start.

namespace engine {

class BuildFlags {
 public:
  /// True in editor mode (--editor).
  static bool IsEditor() { return editor_; }
  /// True for a development build: --dev, or a build without NDEBUG.
  static bool IsDevelopment() { return dev_ || IsDebugBuild(); }
  /// True when the run asked for a development build (--dev), whatever it was compiled as.
  static bool IsDevRequested() { return dev_; }
  /// True when compiled without NDEBUG.
  static constexpr bool IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
  }
  /// The application's version text ("major.minor.patch").
  static const char* Version() { return BW_VERSION; }
  /// Set by the application from its command line (tests set them too).
  static void Set(bool editor, bool dev) {
    editor_ = editor;
    dev_ = dev;
  }

 private:
  static inline bool editor_ = false;
  static inline bool dev_ = false;
};

}  // namespace engine
