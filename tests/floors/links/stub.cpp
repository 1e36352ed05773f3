// A floor of the link probes: what it links matters, not what it holds.
