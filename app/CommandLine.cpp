/*
 * Turns argv into either options to run with or an exit code whose message is already printed.
 * ParseCommandLine binds the CLI11 options to one local RunOptions, so the struct's defaults stand
 * for whatever is left out. CLI11 checks single values while parsing; the rules about combinations
 * follow, and the mode is chosen last. ParseLevelPick doubles as the check for --level, where its
 * result only accepts or refuses the text, which is stored unparsed.
 */
#include "app/CommandLine.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include <cstdio>

// Splits at the first colon, so a second colon lands in the number and fails the digit test.
// "Bonus:0" gives {true, 0} and "Normal:12" gives {false, 12}; "normal:3", "Normal:" and
// "Normal:-1" give nothing.
std::optional<LevelPick> ParseLevelPick(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string type = text.substr(0, colon);
  const std::string number = text.substr(colon + 1);
  // These tests also keep std::stoi from throwing: the number is not empty, holds digits only and
  // is at most 999999, which fits an int. Leading zeros count towards the six digits.
  if ((type != "Normal" && type != "Bonus") || number.empty() || number.size() > 6 ||
      number.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return LevelPick{type == "Bonus", std::stoi(number)};
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Brindlewick: flip, land, stack."};
  cli.name("brindlewick");
  RunOptions o;
  // Headless and demo have no field of their own in RunOptions; they end up in its mode.
  bool headless = false;
  bool demo = false;
  // A CLI11 check returns an empty string to accept a value and the error text to refuse it. The
  // other lambda checks here follow the same convention.
  cli.add_option("--data-dir", o.dataDir, "Folder for the player's progress and settings")
      ->type_name("DIR")
      ->check([](const std::string& dir) {
        // An empty value would quietly mean the player's own folder: the one thing a test or tool never wants.
        return dir.empty() ? std::string("an empty folder name is no folder; leave --data-dir out for the default")
                           : std::string();
      });
  cli.add_flag("--headless", headless, "Run without a window on a virtual 60 fps clock");
  // The range includes both ends, 0 and 5,184,000 (24 * 60 * 60 * 60). A typed -1 is refused, so
  // the default of -1 reliably means that the option was left out.
  cli.add_option("--frames", o.frames, "Frames to run (at most a day of play at 60 fps)")
      ->type_name("N")
      ->check(CLI::Range(0LL, RunOptions::kMaxFrames));
  cli.add_option("--script", o.scriptPath, "Play script (JSON): drives a headless run or the window")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  cli.add_option("--report", o.reportPath, "Where a headless run writes its JSON report")->type_name("FILE");
  cli.add_option("--stats", o.statsPath, "Write each frame stage's median and 95th percentile time (JSON)")
      ->type_name("FILE");
  cli.add_flag("--demo", demo, "Show the engine demo scene");
  cli.add_option("--screenshot", o.screenshotPath, "Save frame N (see --frames) as a PNG and exit")->type_name("FILE");
  cli.add_flag("--offscreen", o.offscreen, "Render without a display (game or demo)");
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  cli.add_flag("--editor", o.editor, "Development mode with the editor-only checks");
  cli.add_flag("--dev", o.dev, "Development build features (debug panel, debug taps)");
  cli.add_option("--from-notification", o.fromNotification,
                 "Start as opened from the reminder with this id (daily-coin-1 ... daily-coin-7, d3)")
      ->type_name("ID")
      ->check([](const std::string& id) {
        // Ids are ours ("d3", "daily-coin-4"): short, lowercase words, digits and dashes.
        const bool ok = !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
          // Explicit ranges rather than std::islower keep the answer independent of the locale and
          // of the sign of char.
          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
        return ok ? std::string() : std::string("a notification id is lowercase letters, digits, '-' and '_'");
      });
  // Neither subcommand is required. The pointers are kept because parsed() is asked below, once
  // argv has been read.
  CLI::App* check = cli.add_subcommand("check-assets", "Load every data asset and template, run the build checks");
  CLI::App* levels =
      cli.add_subcommand("check-levels", "Search every level for winning hold schedules with the headless game");
  levels->add_option("--json", o.levelsJsonPath, "Where to write the levels report (JSON)")->type_name("FILE");
  levels->add_option("--markdown", o.levelsMarkdownPath, "Where to write the report as a Markdown table")
      ->type_name("FILE");
  levels->add_option("--jobs", o.levelJobs, "Levels searched at once (default: one per core)")
      ->type_name("N")
      ->check(CLI::Range(0, 64));
  levels
      ->add_option("--human-players", o.levelHumanPlayers,
                   "Modelled players with a human's timing per cheerleader (0: measure winnability only)")
      ->type_name("N")
      ->check(CLI::Range(0, 1000));
  levels->add_option("--attempts", o.levelAttempts, "Search attempts per cheerleader")
      ->type_name("N")
      ->check(CLI::Range(1, 100000));
  levels
      ->add_option("--landings", o.levelsReplayPath,
                   "Replay the landings of a stored --json report with the modelled players instead of searching")
      ->type_name("FILE");
  // Can be given several times; the check sees one value at a time, so a single bad entry fails
  // the whole command line.
  levels->add_option("--level", o.levelFilter, "Only this level, as TYPE:INDEX (Normal:3, Bonus:0); repeatable")
      ->type_name("TYPE:INDEX")
      ->check([](const std::string& text) {
        return ParseLevelPick(text) ? std::string() : "expected Normal:N or Bonus:N (N from 0), not '" + text + "'";
      });

  try {
    // The bound fields change only here, so code that depends on their values has to come after
    // this call. CallForHelp derives from ParseError and must be caught first, or --help would go
    // to stderr and exit with 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "brindlewick: %s\nRun 'brindlewick --help' for the options.\n", e.what());
    return {std::nullopt, 2};
  }
  if (headless && demo) {
    std::fprintf(stderr, "brindlewick: --headless and --demo cannot be combined\n");
    return {std::nullopt, 2};
  }
  if (!o.screenshotPath.empty() && headless) {
    std::fprintf(stderr, "brindlewick: --screenshot needs a window (the game or --demo), not --headless\n");
    return {std::nullopt, 2};
  }
  if (!o.statsPath.empty() && (demo || check->parsed() || levels->parsed())) {
    std::fprintf(stderr, "brindlewick: --stats times the game's frames: use it with the game or --headless\n");
    return {std::nullopt, 2};
  }
  // The order sets the precedence: a subcommand beats the flags, so "--headless check-assets"
  // checks the assets. Headless and demo cannot both be set at this point.
  o.mode = check->parsed()    ? RunOptions::Mode::CheckAssets
           : levels->parsed() ? RunOptions::Mode::CheckLevels
           : headless         ? RunOptions::Mode::Headless
           : demo             ? RunOptions::Mode::Demo
                              : RunOptions::Mode::Game;
  return {o, 0};
}
