#pragma once
// A group of the catalogue (the outfits, the hats): the toolkit's group over the game's items, with the
// kind of content it holds. The data file lists the items by identifier; the catalogue links them.

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "game/ContentItem.h"
#include "toolkit/content/ContentItem.h"

class ContentGroup : public QuorvinExtra::ContentGroupOf<const ContentItemBase> {
 public:
  /// Designer label of the group.
  ShopContentType type = ShopContentType::Skin;
  /// The items' identifiers in designer order (data key "items").
  std::vector<std::string> itemIDs;

  static void Describe(engine::FieldList<ContentGroup>& f) {
    f.Add("groupID", &ContentGroup::groupID)
        .Add("isMultipleSelect", &ContentGroup::isMultipleSelect)
        .Add("type", &ContentGroup::type)
        .Add("items", &ContentGroup::itemIDs);
  }
};
