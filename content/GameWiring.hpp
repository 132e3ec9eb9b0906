#pragma once
// The composition root of the game's layers: wires, into the running runtime, the implementation of
// every interface a lower layer owns for what it calls above it (framework/Wiring.hpp): the notice
// toast and the message box (the interface), the data hub (data, for the services), the selected
// vehicle's handling (data, for the vehicle package's tyres), the effect volume (services, for the
// cars' sounds), the ads facade (ads, for the app flow's start interstitial). The player's car
// (services/PlayerCarLink.hpp) stays unwired until the cars layer has a player's car slot; the
// loading overlay and the garage's screens (gameplay) until the ads layer and the interface build them.
// RegisterDefaultContent calls it; a runtime that runs the game calls it once before its first scene.
void WireGame();
