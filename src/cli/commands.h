/*
 * Declares the command objects that cli_Commands lists; declaring them extern lets that list refer
 * to constants defined in other translation units.
 */
#pragma once
#include "cli/cli.h"

// One definition per sub-command, each in its own file.

extern const CliCommand kExportCommand;
extern const CliCommand kBmsDumpCommand;
extern const CliCommand kPffCommand;
extern const CliCommand kScrambleItemsCommand;
extern const CliCommand kTexttableCommand;
extern const CliCommand kImageCommand;
extern const CliCommand kPcx8Command;
extern const CliCommand kConvertCommand;
extern const CliCommand kCheckCommand;
extern const CliCommand kListCommand;
extern const CliCommand kTerrainCommand;
extern const CliCommand kRenderCommand;
