#pragma once
// A designer's choice of tags from one tag family, and how to match it against an object's tags. The
// families and their tags come from the game's tag hub, which the game hands in (SetTagHub).

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/FieldList.h"

namespace QuorvinExtra {

class TagsSelector {
 public:
  enum class MatchType { Any = 0, LeftBroader = 1, LeftNarrower = 2, Equal = 3 };
  /// The game's tag hub: the tags of a family.
  using TagHub = std::function<std::vector<std::string>(const std::string& type)>;

  virtual ~TagsSelector() = default;

  /// The tag family.
  std::string type;
  /// The chosen tags.
  std::vector<std::string> tags;

  /// Whether `tag` is chosen.
  virtual bool HasTag(const std::string& tag) const;
  /// False with no tag chosen; otherwise the chosen tags against `ts` by `how`.
  virtual bool MatchTags(const std::vector<std::string>& ts, MatchType how) const;

  /// Two tag sets compared: shared at least one (Any), every left tag in the right (LeftBroader), every
  /// right tag in the left (LeftNarrower), the same sets (Equal).
  static bool MatchTagsCoup(const std::vector<std::string>& ts1, const std::vector<std::string>& ts2, MatchType how);
  /// Every tag of a family, from the game's hub (none before the game hands one in).
  static std::vector<std::string> GetAllTags(const std::string& type);
  /// Hands in the game's tag hub.
  static void SetTagHub(TagHub hub);

  /// Data keys: type, tags.
  static void Describe(engine::FieldList<TagsSelector>& f);

 private:
  static TagHub& Hub();
};

/// A selector whose entries are groups of tags joined by SEP_STR; it matches when any group does.
class TagsSelectorAdvanced : public TagsSelector {
 public:
  /// What joins the tags of one group.
  static constexpr const char* SEP_STR = "$#;#$";

  bool MatchTags(const std::vector<std::string>& ts, MatchType how) const override;
  /// The groups, each a list of tags (empty pieces dropped).
  std::vector<std::vector<std::string>> AllTagsGroups() const;
  /// Stores the groups, each joined by SEP_STR.
  void SetAllTagsGroups(const std::vector<std::vector<std::string>>& groups);
  /// A stored group as its tags separated by ", ", or "*" for an empty group.
  static std::string RepresentTagsGroup(const std::string& group);
  /// A stored group's tags (empty pieces dropped).
  static std::vector<std::string> SplitGroup(const std::string& group);
};

}  // namespace QuorvinExtra
