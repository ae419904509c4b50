// Placeholder until the first rewards test lands; delete it then.
