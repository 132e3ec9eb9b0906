/*
 * Sets up the main-thread dispatcher when the worker service is created, and looks that service
 * up.
 */
#include "sdk/ServiceWorker.hpp"

#include "engine/threading/MainThreadDispatcher.hpp"

namespace sdk {

ServiceWorker::ServiceWorker() { engine::MainThreadDispatcher::Initialize(); }

ServiceWorker& ServiceWorker::Current() { return engine::Runtime::Current().Service<ServiceWorker>(); }

}  // namespace sdk
