#pragma once
// Registers the cheerleader's components (and the toolkit's animator front she uses) for templates.

class CheerComponents {
 public:
  /// Safe to call more than once.
  static void Register();
};
