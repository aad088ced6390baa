#pragma once

namespace engine {

// How the device can reach the internet, as the phone platforms report it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
  public:
    // A desktop counts as reachable through its local network while some
    // interface other than loopback is up and has an address.
    static NetworkReachability Reachability();
};

}  // namespace engine
