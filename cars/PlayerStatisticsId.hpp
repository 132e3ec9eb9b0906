#pragma once
// The ids of a car's live values on its statistics blackboard. Listeners and the untyped value
// store address values by these integers; ids nothing posts are kept so the numbering stays fixed.
namespace PlayerStatisticsId {

enum : int {
  SPEED = 0,          // km/h
  RACETIME = 1,       // seconds (a countdown when the race counts down)
  LAP = 2,            // laps completed
  ORDER = 3,          // 0-based race position, -1 without opponents
  PATHDISTANCE = 4,   // metres along the route
  AIRTIME = 5,        // seconds airborne
  AIRDISTANCE = 6,    // air time x speed
  DRIFFTIME = 7,      // seconds drifting
  DRIFFDISTANCE = 8,  // drift distance
  NITROTIME = 9,      // nitro energy / nitro maximum
  BOXCOUNT = 10,
  CHECKPOINT = 11,
  CONTROLID = 12,     // the car's control flag word
  FLYDISTANCE = 13,   // metres, the longest fly distance
  TELEPORTCOUNT = 14, // teleports left
  NITROAMOUNT = 15,
  NITROSTATE = 16,    // 1 while nitro is active
  ROUND = 17,
  SHIELD = 18,        // fraction of the shield time left
  SHIELDAMOUNT = 19,  // shields in stock
  SHIELDSTATE = 20,   // 1 when a shield starts, 0 when it ends
  CURRENTQUESTVALUE = 100,
  TARGETQUESTVALUE = 101,
  POLICECHASECOUNT = 200,   // police cars chasing
  POLICEMINDISTANCE = 201,  // metres to the closest chasing police car
};

}  // namespace PlayerStatisticsId
