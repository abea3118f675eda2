/*
 * Turns an identifier into preference-store keys and reads or writes flags and selection text
 * under them. The accessors go straight to PlayerPrefs, so objects sharing an identifier share
 * their state, and renaming an identifier leaves its stored state behind. SplitSelection cuts the
 * selection text into pieces, and WarnUnknownSelection reports one that its caller could not
 * match.
 */
#include "toolkit/content/ContentItem.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace QuorvinExtra {
namespace {

// A key with nothing stored reads as 0, hence false.
bool ReadFlag(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0) > 0; }
void WriteFlag(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace

std::string ContentItem::DataKey() const { return "_content_" + contentID; }

bool ContentItem::IsUnlocked() const { return preUnlocked || ReadFlag(DataKey() + "_unlock"); }
void ContentItem::SetIsUnlocked(bool value) const {
  if (!preUnlocked) WriteFlag(DataKey() + "_unlock", value);
}

bool ContentItem::IsBought() const { return preBought || ReadFlag(DataKey() + "_bought"); }
void ContentItem::SetIsBought(bool value) const {
  if (!preBought) WriteFlag(DataKey() + "_bought", value);
}

bool ContentItem::IsNew() const { return ReadFlag(DataKey() + "_new"); }
void ContentItem::SetIsNew(bool value) const { WriteFlag(DataKey() + "_new", value); }

std::string ContentGroup::DataKey() const { return "_contentgroup_" + groupID; }

std::string ContentGroup::SelectString() const { return engine::PlayerPrefs::GetString(DataKey() + "_select", ""); }
void ContentGroup::SetSelectString(const std::string& value) const {
  engine::PlayerPrefs::SetString(DataKey() + "_select", value);
}

std::vector<std::string> ContentGroup::SplitSelection(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    if (end == std::string::npos) {
      // After a trailing ';' start equals the text's length, where substr gives an empty piece:
      // "a;" becomes "a" and "".
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

void ContentGroup::WarnUnknownSelection(const std::string& piece) const {
  const std::string text = SelectString();
  // Just the latest text is remembered: a second unknown piece in it stays silent, while switching
  // to another bad text and back warns again.
  if (text == lastWarned_) return;
  lastWarned_ = text;
  engine::Log::Warning("Content: the stored selection of group '" + groupID + "' (" + DataKey() + "_select = \"" +
                       text + "\") names '" + piece + "', which the catalogue does not have; it is ignored");
}

}  // namespace QuorvinExtra
