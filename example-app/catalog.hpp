#pragma once
// The demo's fixed vocabularies. Option commands list them and submit commands accept exactly them, so a
// choice loaded from the one is always valid for the other.
#include <span>
#include <string_view>

#include "app.hpp"

namespace dyx::example_app {

struct Entry {
  std::string_view id;
  std::string_view title;
};

inline constexpr Entry kRegions[] = {{"eu-west", "eu-west (Dublin)"}, {"us-east", "us-east (Virginia)"}};
inline constexpr Entry kRoles[] = {{"viewer", "Viewer: reads everything"},
                                   {"editor", "Editor: changes content"},
                                   {"admin", "Administrator: changes everything"}};
inline constexpr Entry kEnvironments[] = {{"dev", "Development"}, {"staging", "Staging"}, {"prod", "Production"}};
inline constexpr std::string_view kTeams[] = {"platform", "payments", "search", "mobile"};
inline constexpr std::string_view kServices[] = {"web", "api", "worker", "legacy"};

// The entries as objects, under the key names a particular answer uses.
inline Json entry_objects(std::span<const Entry> entries, const char* id_key, const char* title_key) {
  Json objects = Json::array();
  for (const Entry& entry : entries) objects.push_back({{id_key, entry.id}, {title_key, entry.title}});
  return objects;
}

}  // namespace dyx::example_app
