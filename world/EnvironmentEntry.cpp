/*
 * Binds the designer names to an entry's fields, so that a theme's whole look, optional colours
 * included, can be described as data.
 */
#include "world/EnvironmentEntry.h"

void EnvironmentEntry::Describe(engine::FieldList<EnvironmentEntry>& f) {
  f.Add("theme", &EnvironmentEntry::theme)
      .Add("skyColor", &EnvironmentEntry::skyColor)
      .Add("fogStart", &EnvironmentEntry::fogStart)
      .Add("fogEnd", &EnvironmentEntry::fogEnd)
      .Add("scenery", &EnvironmentEntry::scenery)
      .Add("groundColor", &EnvironmentEntry::groundColor)
      .Add("laneColor", &EnvironmentEntry::laneColor);
}
