#pragma once
// Plays a batch of independent attempts, spread over the cores the level check was given. A check with
// several jobs shares out its cores as tokens in a pipe (the way make's job server does): each running
// level holds one, and a level that has a batch of attempts to play (the neighbours of a schedule, the
// modelled players) takes whatever tokens are free and plays the extra attempts in child processes, so the
// cores a finished level leaves are put to work on the levels still running. Without a shared pool, or
// when no token is free, the attempts are played here, one after another. Either way every attempt runs
// in a fresh engine of its own, so the results are the same, in the batch's order.

#include <vector>

#include "tools/levelbot/AttemptPlayer.h"

class AttemptPool {
 public:
  /// Shares `jobs` cores among this process and the processes it forks from now on (jobs <= 1: no pool).
  /// The caller's process holds one of them; Close ends the sharing.
  static bool Open(int jobs);
  static void Close();
  /// True while a pool is open.
  static bool Shared();
  /// Takes a free token without waiting; true when it got one.
  static bool TryTake();
  /// Takes up to `n` free tokens without waiting; how many it got.
  static int TakeUpTo(int n);
  /// Hands a token back.
  static void Give();
  /// The pipe end tokens are read from (to wait for one with poll), or -1.
  static int TokenFd();

  /// Plays every setup and returns their results in the same order.
  static std::vector<AttemptPlayer::Result> PlayAll(const std::vector<AttemptPlayer::Setup>& setups);
  /// Plays every setup on tokens already taken: the first here, each other in a child process on one of
  /// the setups.size() - 1 tokens the caller holds (handed back as its attempt ends). Results in order.
  static std::vector<AttemptPlayer::Result> PlayOnTaken(const std::vector<AttemptPlayer::Setup>& setups);

  /// A result as the text a child process sends back, and back again (false for a damaged text).
  static std::string Encode(const AttemptPlayer::Result& r);
  static bool Decode(const std::string& text, AttemptPlayer::Result& r);
};
