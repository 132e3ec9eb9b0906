/*
 * Gives each object a process-wide id, counted atomically from 1, and a life token.
 */
#include "engine/core/Object.hpp"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<int>(0)) {}

Object::~Object() = default;

}  // namespace engine
