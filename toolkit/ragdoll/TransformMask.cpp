/*
 * Describes the mask's fields for loading and answers whether a path is listed, and with which
 * flag.
 */
#include "toolkit/ragdoll/TransformMask.h"

namespace QuorvinExtra {

void TransformMask::Entry::Describe(engine::FieldList<Entry>& f) {
  f.Add("path", &Entry::path).Add("active", &Entry::active);
}

void TransformMask::Describe(engine::FieldList<TransformMask>& f) { f.Add("transforms", &TransformMask::transforms); }

std::optional<bool> TransformMask::Find(std::string_view path) const {
  for (const Entry& e : transforms) {
    if (e.path == path) return e.active;
  }
  // Distinct from false: an unlisted path is covered, one listed with false is left out.
  return std::nullopt;
}

}  // namespace QuorvinExtra
