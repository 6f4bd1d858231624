#pragma once
// The reference of every key of get, set and the file, generated from the tables the
// readout, the commands and the file use (ConfigGroups.h, FlagWords.h, SettingRules.h):
// hnxctl keys, get --explain and docs/settings.md.

#include "config/MuxConfig.h"
#include "protocol/ConfigGroups.h"

#include <QByteArray>

// One block per key: "KEY  [SECTION] TYPE, default D: MEANING" and its values indented.
QByteArray KeysText();
// {"keys": [{"key", "section", "type", "meaning", "default", "models",
//            "values": [{"value", "meaning", "models"}]}]}
QByteArray KeysJson();
// The settings reference as Markdown (docs/settings.md).
QByteArray KeysMarkdown();

// "Options=00000021: bit 0 "No Match: Block", bit 5 "TAG Blocks"", "Baud Out2=3: 38400".
QByteArray ExplainSetting(const TConfigField& F, const TMuxConfig& C, bool HasN2K);
