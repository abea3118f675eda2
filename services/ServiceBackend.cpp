#include "services/ServiceBackend.h"

namespace QuorvinExtra {
namespace {
// Main thread only, like everything that creates backends.
uint64_t gNextBackendId = 1;
}  // namespace

ServiceBackend::ServiceBackend() : backendId_(gNextBackendId++) {}

}  // namespace QuorvinExtra
