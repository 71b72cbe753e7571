import Zavrin.App

// The host knows only App's entry type; everything else comes from App.
AppStartup {}
